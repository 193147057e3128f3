// The reminder schedule from the command line: a run of the play scene
// writes it into its data dir, --list-notifications prints it, the
// permission answer comes from --permissions, and the app_state step is
// checked like every other.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/app/run_game.h"

namespace {

using testing_app::ReadDumps;
using testing_app::RunGame;
using testing_app::TempDir;

// Runs the built game several times on one data dir: a listing while nothing is scheduled, a
// scripted play run, then a listing again. These are separate runs, so what the last one prints
// has to come from what the play run left on disk. Output is split into lines so that it can be
// counted and indexed; a final newline adds no empty line. A second test checks that bad values
// end the game with their reason.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(RemindersCli, ARunSchedulesTheSeriesAndTheListingShowsIt) {
  TempDir dir;
  auto empty = RunGame({"--list-notifications", "--data-dir", dir.File("data")});
  EXPECT_EQ(empty.exitCode, 0);
  // An empty schedule still prints one line and exits with 0, so it cannot be mistaken for a
  // failure.
  ASSERT_EQ(Lines(empty.out).size(), 1u);
  EXPECT_NE(empty.out.find("no notifications scheduled"), std::string::npos);

  const std::string script =
      dir.Write("s.json", R"({"clock": "2024-03-04 09:00:00", "steps": [{"frames": 3},
      {"app_state": "background"}, {"app_state": "foreground"}, {"dump": "after"}]})");
  auto run =
      RunGame({"--headless", "--scene", "GamePlay", "--data-dir", dir.File("data"), "--permissions",
               "denied", "--script", script, "--dump-state", dir.File("dump.jsonl")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  auto dumps = ReadDumps(dir.File("dump.jsonl"));
  ASSERT_FALSE(dumps.empty());
  // Permission is denied in this run, yet the listing below must still show the full series:
  // scheduling does not depend on the answer.
  EXPECT_EQ(dumps[0]["notifications"]["permissionGranted"], false);
  EXPECT_NE(run.err.find("permissions: asked for android.permission.POST_NOTIFICATIONS"),
            std::string::npos);
  EXPECT_NE(run.err.find("App State changed to : Background"), std::string::npos);
  EXPECT_NE(run.err.find("App State changed to : Foreground"), std::string::npos);

  auto list = RunGame({"--list-notifications", "--data-dir", dir.File("data")});
  EXPECT_EQ(list.exitCode, 0);
  auto lines = Lines(list.out);
  // One channel line and eight reminders.
  ASSERT_EQ(lines.size(), 9u) << list.out;
  EXPECT_EQ(lines[0], "channel channel_id (Default Channel, high)");
  // rfind with position 0 matches only at the start of the line. The first reminder is due one day
  // after the script's clock of March 4, 09:00, the last one 14 days after it.
  EXPECT_EQ(lines[1].rfind("2024-03-05 09:00:00  Fuse & Clash! - Come get your free coins", 0), 0u);
  EXPECT_EQ(lines[8].rfind("2024-03-18 09:00:00", 0), 0u);
}

TEST(RemindersCli, BadValuesAreRefusedWithTheirReason) {
  TempDir dir;
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--permissions", "maybe"}, "expects granted or denied"},
      {{"--headless", "--script", dir.Write("bad.json", R"({"steps": [{"app_state": "asleep"}]})")},
       "expected \"background\" or \"foreground\""},
  };
  for (const Case& c : cases) {
    auto r = RunGame(c.args);
    // A bad flag value and a bad step inside a script file end with the same code.
    EXPECT_EQ(r.exitCode, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

}  // namespace
