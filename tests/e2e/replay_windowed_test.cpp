// A windowed session under Xvfb, recorded as it runs with the window's own
// uneven frame times, replays headless to the same state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "tests/e2e/e2e_support.h"
#include "tests/support/error_lines.h"

namespace {

namespace fs = std::filesystem;

std::vector<eng::Json> JsonLines(const fs::path& path) {
  std::vector<eng::Json> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    auto j = eng::ParseJson(line);
    EXPECT_TRUE(j.ok()) << path << ": " << line;
    if (j.ok()) out.push_back(j.value());
  }
  return out;
}

class ReplayWindowed : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!e2e::OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run not installed";
    dir = fs::temp_directory_path() / ("fc_replay_window_" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(ReplayWindowed, WindowedRecordingReplaysHeadlessToTheSameState) {
  // A returning player merges, buys, fights, claims the win and buys again.
  std::ofstream(dir / "script.json") << R"({
   "prefs": {"is_cache_irc_consent": 1, "tutorial_step": 3}, "clock": "2024-03-01 10:00:00",
   "steps": [{"frames": 5}, {"drag_slot": {"from": 11, "to": 13}}, {"wait": 0.8},
    {"press": "btnClose"}, {"wait": 0.5}, {"press": "btnSpawnCharCoin"}, {"frames": 2},
    {"fight": true}, {"until": "battle_end", "timeout": 120}, {"wait": 1.8},
    {"press": "btnClaim"}, {"wait": 1.6}, {"press": "btnSpawnDinoCoin"}, {"frames": 2}]})";
  std::string err;
  int code =
      e2e::Spawn(dir,
                 {"xvfb-run", "-a", "-s", "-screen 0 1080x2340x24", FC_BINARY_DIR "/app/fuseclash",
                  "--data-dir", dir / "data", "--seed", "11", "--script", dir / "script.json",
                  "--record", dir / "rec.jsonl", "--dump-state", dir / "windowed.jsonl"},
                 e2e::WindowedEnv(), err);
  ASSERT_EQ(code, 0) << err;
  test_support::ExpectErrorLines(err);

  auto record = JsonLines(dir / "rec.jsonl");
  ASSERT_GT(record.size(), 100u);
  EXPECT_EQ(record[0]["headless"], false);
  std::set<double> durations;
  for (size_t i = 1; i < record.size(); ++i) durations.insert(record[i]["dt"].get<double>());
  EXPECT_GT(durations.size(), 10u) << "the window's frame times should vary";

  code = e2e::Spawn(dir,
                    {FC_BINARY_DIR "/app/fuseclash", "--replay", dir / "rec.jsonl", "--headless",
                     "--dump-state", dir / "replayed.jsonl"},
                    e2e::WindowedEnv(false), err);
  ASSERT_EQ(code, 0) << err;
  test_support::ExpectErrorLines(err);

  auto windowed = JsonLines(dir / "windowed.jsonl");
  auto replayed = JsonLines(dir / "replayed.jsonl");
  ASSERT_FALSE(windowed.empty());
  ASSERT_FALSE(replayed.empty());
  eng::Json a = windowed.back(), b = replayed.back();
  EXPECT_EQ(a["battle"]["lv"], 1) << "the scenario should have won and claimed level 0";
  // Log lines differ between the runs (host, data dir, script); all else matches.
  for (eng::Json* d : {&a, &b}) d->erase("log");
  for (auto& [key, value] : a.items()) EXPECT_EQ(value, b[key]) << key;
  EXPECT_EQ(a.size(), b.size());
}

}  // namespace
