// A windowed session under Xvfb, recorded as it runs with the window's own
// uneven frame times and a resize in the middle, replays headless and in a
// window to the same state.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "tests/app/run_game.h"
#include "tests/e2e/windowed_fixture.h"
#include "tests/support/error_lines.h"

namespace {

using testing_app::ReadDumps;

class ReplayWindowed : public e2e::WindowedFixture {
 protected:
  ReplayWindowed() : WindowedFixture("fc_replay_window") {}
};

TEST_F(ReplayWindowed, WindowedRecordingReplaysHeadlessToTheSameState) {
  // A returning player merges, widens the window, buys, fights, claims the
  // win and buys again (no banner: the opened one would take the buy press).
  const std::string script = WriteScript(R"({
   "prefs": {"is_cache_irc_consent": 1, "tutorial_step": 3}, "clock": "2024-03-01 10:00:00",
   "steps": [{"ads": {"fill": {"banner": false}}}, {"frames": 5}, {"drag_slot": {"from": 11, "to": 13}}, {"wait": 0.8},
    {"press": "btnClose"}, {"wait": 0.5}, {"resize": [900, 1170]}, {"frames": 3},
    {"press": "btnSpawnCharCoin"}, {"frames": 2},
    {"fight": true}, {"until": "battle_end", "timeout": 120}, {"wait": 1.8},
    {"press": "btnClaim"}, {"wait": 1.6}, {"press": "btnSpawnDinoCoin"}, {"frames": 2}]})");
  std::string err;
  int code = RunWindowed("1080x2340",
                         {"--data-dir", dir / "data", "--seed", "11", "--script", script,
                          "--record", dir / "rec.jsonl", "--dump-state", dir / "windowed.jsonl"},
                         err);
  ASSERT_EQ(code, 0) << err;

  auto record = ReadDumps(dir / "rec.jsonl");
  ASSERT_GT(record.size(), 100u);
  EXPECT_EQ(record[0]["headless"], false);
  std::set<double> durations;
  for (size_t i = 1; i < record.size(); ++i) durations.insert(record[i]["dt"].get<double>());
  EXPECT_GT(durations.size(), 10u) << "the window's frame times should vary";

  code = e2e::Spawn(dir,
                    {FC_BINARY_DIR "/app/fuseclash", "--replay", dir / "rec.jsonl", "--headless",
                     "--dump-state", dir / "replayed.jsonl", "--data-dir", dir / "replay-data"},
                    e2e::WindowedEnv(false), err);
  ASSERT_EQ(code, 0) << err;
  test_support::ExpectErrorLines(err);
  // The same file played in a window: the window follows the recorded size.
  code = RunWindowed("1080x2340",
                     {"--replay", dir / "rec.jsonl", "--dump-state", dir / "replayed_window.jsonl",
                      "--data-dir", dir / "replay-window-data"},
                     err);
  ASSERT_EQ(code, 0) << err;

  auto windowed = ReadDumps(dir / "windowed.jsonl");
  ASSERT_FALSE(windowed.empty());
  eng::Json a = windowed.back();
  EXPECT_EQ(a["battle"]["lv"], 1) << "the scenario should have won and claimed level 0";
  EXPECT_EQ(a["screen"]["width"], 900);
  a.erase("log");  // log lines differ between the runs (host, data dir, script)
  for (const char* file : {"replayed.jsonl", "replayed_window.jsonl"}) {
    auto replayed = ReadDumps(dir / file);
    ASSERT_FALSE(replayed.empty()) << file;
    eng::Json b = replayed.back();
    b.erase("log");
    for (auto& [key, value] : a.items()) EXPECT_EQ(value, b[key]) << file << ": " << key;
    EXPECT_EQ(a.size(), b.size()) << file;
  }
}

}  // namespace
