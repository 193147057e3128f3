// Odd input from outside the game (script files, stored values, another game
// on the same data dir) ends in a clear line and a safe exit, never a crash.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/app/run_game.h"
#include "tests/support/child_process.h"

namespace {

using test_support::ReadText;
using testing_app::ReadDumps;
using testing_app::RunGame;
using testing_app::TempDir;

TEST(OddInput, ScriptThatIsNoRegularFileOrTooBigExitsTwoAtOnce) {
  TempDir dir;
  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // nobody writes: reading would hang
  const std::string big = dir.File("big.json");
  std::filesystem::resize_file(dir.Write("big.json", ""), (16u << 20) + 1);
  struct Case {
    std::string path, reason;
  };
  const Case cases[] = {
      {dir.path(), "is a directory"},
      {"/dev/zero", "is not a regular file"},
      {fifo, "is not a regular file"},
      {big, "is 16777217 bytes; a script may hold at most 16 MB"},
      {dir.File("missing.json"), "No such file"},
  };
  for (const Case& c : cases) {
    auto r = RunGame({"--headless", "--data-dir", dir.File("data"), "--script", c.path});
    EXPECT_EQ(r.exitCode, 2) << c.path << "\n" << r.err;
    EXPECT_NE(r.err.find("--script: cannot read '" + c.path + "': " + c.reason), std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("data/prefs.db"))) << c.path;
  }
  // A script of exactly the largest size is read (and here found not to be JSON).
  std::filesystem::resize_file(big, 16u << 20);
  auto r = RunGame({"--headless", "--data-dir", dir.File("data"), "--script", big});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("script: not valid JSON"), std::string::npos) << r.err;
}

// Stored values at the int limits and a clock pushed past any date, on the
// shipped play scene: the sanitized build aborts on any signed overflow.
TEST(OddInput, StoredLimitsAndAHugeClockStepPlayOnClamped) {
  TempDir dir;
  const std::string script = dir.Write("odd.json", R"({
    "prefs": {"lv": 2147483647, "daily_gift_number": 2147483647, "is_first_opened": 1,
              "is_show_rate": 1, "is_show_daily_gift": 1, "coin": 5000.0},
    "clock": "2024-03-01 10:00:00",
    "steps": [{"frames": 5}, {"advance_clock": 1e39}, {"frames": 5}, {"dump": "odd"},
              {"press": "btnSpawnCharCoin"}, {"frames": 2}, {"advance_clock": -1e39},
              {"wait": 1}, {"dump": "later"}]})");
  auto r = RunGame({"--headless", "--data-dir", dir.File("data"), "--seed", "3", "--script", script,
                    "--dump-state", dir.File("dump.jsonl")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto dumps = ReadDumps(dir.File("dump.jsonl"));
  ASSERT_EQ(dumps.size(), 3u);
  const eng::Json& odd = dumps[0];
  EXPECT_EQ(odd["localTime"], "9999-12-31 23:59:59");
  EXPECT_EQ(odd["prefs"]["lv"]["value"], 999999999);
  EXPECT_EQ(odd["prefs"]["daily_gift_number"]["value"], 6);
  EXPECT_EQ(dumps[1]["localTime"], "0001-01-01 00:00:01");
  for (const char* part : {"Stored lv 2147483647 is out of range", "Stored daily_gift_number",
                           "the clock stops at 9999-12-31 23:59:59"})
    EXPECT_NE(r.err.find(part), std::string::npos) << part << "\n" << r.err;
}

TEST(OddInput, SecondGameOnTheSameDataDirIsRefusedUntilTheFirstEnds) {
  TempDir dir;
  const std::string data = dir.File("data");
  const std::string longScript = dir.Write("long.json", R"({"steps": [{"frames": 1000000000}]})");
  auto start = [&](const std::string& outDir) {
    std::filesystem::create_directories(outDir);
    return testing_app::SpawnGame(
        {"--headless", "--scene", "Demo", "--data-dir", data, "--script", longScript}, outDir);
  };
  int first = start(dir.File("first"));
  ASSERT_GT(first, 0);
  // Bounded: the scene's first line shows the game holds the directory.
  EXPECT_TRUE(testing_app::WaitUntil(
      [&] {
        return ReadText(data + "/fuseclash.log").find("demo: cube spins") != std::string::npos;
      },
      30000, 50))
      << "game " << first << " never ran";

  auto second = RunGame({"--headless", "--scene", "Demo", "--data-dir", data, "--frames", "1"});
  EXPECT_EQ(second.exitCode, 1) << second.err;
  EXPECT_NE(
      second.err.find("is in use by another running game (pid " + std::to_string(first) + ")"),
      std::string::npos)
      << second.err;
  EXPECT_NE(second.err.find("--data-dir"), std::string::npos) << second.err;

  // A killed game leaves no lock behind.
  EXPECT_EQ(testing_app::KillGame(first), 128 + SIGKILL);
  auto third = RunGame({"--headless", "--scene", "Demo", "--data-dir", data, "--frames", "1"});
  EXPECT_EQ(third.exitCode, 0) << third.err;
  // And a game that ended by itself neither.
  auto fourth = RunGame({"--headless", "--scene", "Demo", "--data-dir", data, "--frames", "1"});
  EXPECT_EQ(fourth.exitCode, 0) << fourth.err;
}

}  // namespace
