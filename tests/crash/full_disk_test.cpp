// The game on a disk that fills up: it plays, the disk fills, the next start
// finds the progress (no fresh game, no first-start coins), says it will not
// be kept until space returns, plays on, and once space is freed everything
// played meanwhile reaches the store. Nothing aborts. Needs root for a small
// tmpfs of its own; skipped with a message otherwise.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/prefs/prefs.h"
#include "tests/app/run_game.h"
#include "tests/support/child_process.h"
#include "tests/support/error_lines.h"
#include "tests/support/small_disk.h"

namespace {

using test_support::ReadText;
using testing_app::TempDir;

const char* kPlay = R"({"prefs": {"is_cache_irc_consent": 1, "tutorial_step": 3},
  "steps": [{"until": "scene GamePlay", "timeout": 60}, {"bot": {"levels": 2}}]})";

int StoredLevel(const std::string& store) {
  eng::Prefs prefs(store);
  return prefs.GetInt("lv", -1);
}

// Won-level lines the bot printed so far.
int Claims(const std::string& stdoutPath) {
  const std::string out = ReadText(stdoutPath);
  int n = 0;
  for (size_t at = 0; (at = out.find("level ", at)) != std::string::npos; ++at)
    if (at == 0 || out[at - 1] == '\n') ++n;
  return n;
}

TEST(FullDisk, PlaysFillsFreesAndNothingIsLost) {
  test_support::SmallDisk disk("8m");
  if (!disk.available()) GTEST_SKIP() << "needs root for a small tmpfs of its own; skipped";
  TempDir dir;
  const std::string data = disk.path() + "/data", store = data + "/prefs.db";
  const std::string script = dir.Write("play.json", kPlay);
  auto args = [&](const char* seed) {
    return std::vector<std::string>{"--headless", "--data-dir", data,  "--seed",
                                    seed,         "--script",   script};
  };

  auto first = testing_app::RunGame(args("1"));
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const int played = StoredLevel(store);
  ASSERT_GE(played, 2);

  disk.Fill();
  const std::string out = dir.File("full");
  std::filesystem::create_directories(out);
  const int pid = testing_app::SpawnGame(args("2"), out);
  ASSERT_GT(pid, 0);
  // Space returns after the first level won on the full disk.
  const bool claimed = testing_app::WaitUntil(
      [&] { return testing_app::PollGame(pid) || Claims(out + "/stdout") >= 1; }, 120000);
  disk.Free();
  const int code = testing_app::WaitGame(pid);
  const std::string err = ReadText(out + "/stderr");
  EXPECT_TRUE(claimed) << err;
  EXPECT_EQ(code, 0) << err;
  test_support::ExpectErrorLines(err);
  EXPECT_NE(err.find("progress will not be kept until space returns"), std::string::npos) << err;
  EXPECT_EQ(err.find("First start"), std::string::npos) << "a fresh game over the store:\n" << err;
  EXPECT_EQ(StoredLevel(store), played + 2) << "the levels won meanwhile were kept";
}

}  // namespace
