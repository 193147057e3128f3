// Replays of what the game writes itself: a recording cut by SIGKILL in the
// middle of a fight, the report an error line leaves, the crash report of a
// fatal signal, and the files and directories a replay refuses.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/app/run_game.h"
#include "tests/support/error_lines.h"

namespace {

namespace fs = std::filesystem;
using testing_app::ReadDumps;
using testing_app::RunGame;
using testing_app::SpawnGame;
using testing_app::TempDir;
using testing_app::WaitGame;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A state dump without its log lines: they tell the two runs apart (host,
// data dir, script lines), everything else must match.
eng::Json GameState(eng::Json dump) {
  dump.erase("log");
  dump.erase("label");
  return dump;
}

// The last dump of `path`.
eng::Json LastDump(const std::string& path) {
  auto dumps = ReadDumps(path);
  return dumps.empty() ? eng::Json() : dumps.back();
}

// A returning player buys, merges and fights (the fight takes thousands of
// frames at the small step the tests use, so a kill lands inside it).
const char* kFightScript = R"({"prefs": {"is_cache_irc_consent": 1, "tutorial_step": 3},
 "clock": "2024-03-01 10:00:00",
 "steps": [{"frames": 5}, {"drag_slot": {"from": 11, "to": 13}}, {"wait": 0.8},
  {"press": "btnClose"}, {"wait": 0.5}, {"press": "btnSpawnCharCoin"}, {"frames": 2},
  {"fight": true}, {"frames": 2}, {"dump": "fighting"},
  {"until": "battle_end", "timeout": 120}, {"wait": 1.8}, {"press": "btnClaim"}, {"wait": 2}]})";

TEST(Replay, RecordingKilledMidFightReplaysToItsLastCompleteFrame) {
  TempDir dir;
  const std::string script = dir.Write("fight.json", kFightScript);
  const std::string record = dir.File("session.jsonl");
  const std::string dumps = dir.File("dumps.jsonl");
  const int pid =
      SpawnGame({"--headless", "--dt", "0.002", "--seed", "5", "--data-dir", dir.File("data"),
                 "--script", script, "--record", record, "--dump-state", dumps},
                dir.path());
  ASSERT_GT(pid, 0);
  // Kill as soon as the fight runs.
  bool fighting = false;
  for (int i = 0; i < 6000 && !fighting; ++i) {
    fighting = ReadAll(dumps).find("\"fighting\"") != std::string::npos;
    if (!fighting) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, SIGKILL);
  EXPECT_EQ(WaitGame(pid), 128 + SIGKILL);
  ASSERT_TRUE(fighting) << ReadAll(dir.File("stderr"));

  // Every whole line after the header is a frame; a cut last line is not.
  const std::string text = ReadAll(record);
  int64_t frames = 0;
  for (char c : text) frames += c == '\n';
  frames -= 1;
  ASSERT_GT(frames, 0);

  const std::string replayed = dir.File("replayed.jsonl");
  auto run = RunGame({"--replay", record, "--headless", "--dump-state", replayed});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  eng::Json state = LastDump(replayed);
  EXPECT_EQ(state["frame"], frames);
  EXPECT_EQ(state["battle"]["state"], "BATTLE");

  // The same frames played straight from the script reach the same state.
  const std::string straight = dir.File("straight.jsonl");
  auto plain =
      RunGame({"--headless", "--dt", "0.002", "--seed", "5", "--data-dir", dir.File("plain"),
               "--script", script, "--frames", std::to_string(frames), "--dump-state", straight});
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(GameState(LastDump(straight)), GameState(state));

  // --until-frame stops early.
  const std::string early = dir.File("early.jsonl");
  auto part = RunGame({"--replay", record, "--headless", "--until-frame",
                       std::to_string(frames / 2), "--dump-state", early});
  ASSERT_EQ(part.exitCode, 0) << part.err;
  EXPECT_EQ(LastDump(early)["frame"], frames / 2);
}

// The report named in `err`'s "report written to FILE" line.
std::string ReportNamed(const std::string& err, const std::string& prefix) {
  std::smatch m;
  const std::regex line(prefix + " written to (\\S+)");
  return std::regex_search(err, m, line) ? m[1].str() : std::string();
}

TEST(Replay, AnErrorLineWritesAReportThatReplaysToTheSameState) {
  TempDir dir;
  // Buys and merges, then a press of a button that is not there: the step
  // fails with an error line and the run ends.
  const std::string script = dir.Write("fail.json", R"({
   "prefs": {"is_cache_irc_consent": 1, "tutorial_step": 3}, "clock": "2024-03-01 10:00:00",
   "steps": [{"frames": 5}, {"drag_slot": {"from": 11, "to": 13}}, {"wait": 0.8},
    {"press": "btnClose"}, {"wait": 0.5}, {"press": "btnSpawnCharCoin"}, {"frames": 2},
    {"press": "btnNoSuchButton"}]})");
  const std::string original = dir.File("original.jsonl");
  auto run = RunGame({"--headless", "--seed", "3", "--data-dir", dir.File("data"), "--script",
                      script, "--dump-state", original},
                     {"no visible UI element 'btnNoSuchButton'"});
  ASSERT_EQ(run.exitCode, 3) << run.err;
  const std::string report = ReportNamed(run.err, "report");
  ASSERT_FALSE(report.empty()) << run.err;
  EXPECT_EQ(fs::path(report).parent_path(), fs::path(dir.File("data")) / "reports");

  const std::string replayed = dir.File("replayed.jsonl");
  auto replay = RunGame({"--replay", report, "--headless", "--dump-state", replayed});
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  eng::Json a = GameState(LastDump(original)), b = GameState(LastDump(replayed));
  EXPECT_EQ(a, b);
  EXPECT_GT(a["battle"]["units"].size(), 0u);
}

TEST(Replay, AFatalSignalLeavesACrashReportThatReplays) {
  TempDir dir;
  const std::string script = dir.Write("fight.json", kFightScript);
  const std::string dumps = dir.File("dumps.jsonl");
  const int pid = SpawnGame({"--headless", "--dt", "0.002", "--seed", "5", "--data-dir",
                             dir.File("data"), "--script", script, "--dump-state", dumps},
                            dir.path());
  ASSERT_GT(pid, 0);
  bool fighting = false;
  for (int i = 0; i < 6000 && !fighting; ++i) {
    fighting = ReadAll(dumps).find("\"fighting\"") != std::string::npos;
    if (!fighting) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, SIGSEGV);
  EXPECT_EQ(WaitGame(pid), 128 + SIGSEGV);
  ASSERT_TRUE(fighting);
  const std::string err = ReadAll(dir.File("stderr"));
  const std::string report = ReportNamed(err, "fatal signal; report");
  ASSERT_FALSE(report.empty()) << err;
  EXPECT_NE(ReadAll(dir.File("data") + "/fuseclash.log").find(report), std::string::npos);

  const std::string replayed = dir.File("replayed.jsonl");
  auto replay = RunGame({"--replay", report, "--headless", "--dump-state", replayed});
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_EQ(LastDump(replayed)["battle"]["state"], "BATTLE");
}

TEST(Replay, RefusesWhatItCannotPlayFaithfully) {
  TempDir dir;
  // A short recording to spoil.
  const std::string record = dir.File("session.jsonl");
  auto run = RunGame({"--headless", "--frames", "3", "--seed", "1", "--data-dir", dir.File("data"),
                      "--record", record});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::string header = ReadAll(record).substr(0, ReadAll(record).find('\n'));
  std::string frames = ReadAll(record).substr(header.size());
  auto other = eng::ParseJson(header).value();
  other["version"] = "0.0.0-other";
  const std::string otherVersion = dir.Write("other.jsonl", other.dump() + frames);
  fs::create_directories(dir.File("used"));
  dir.Write("used/prefs.db", "x");

  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--replay", dir.File("missing.jsonl")}, "cannot read"},
      {{"--replay", dir.Write("not.jsonl", "{\"steps\": []}\n")}, "not a replay file"},
      {{"--replay", dir.Write("bad.jsonl", header + "\n{\"dt\": 1}\nnot json\n{\"dt\": 1}\n")},
       "line 3 is not a frame"},
      {{"--replay", otherVersion}, "recorded by version 0.0.0-other"},
      {{"--replay", record, "--data-dir", dir.File("used")}, "is not empty"},
      {{"--replay", record, "--script", dir.Write("s.json", "{\"steps\": []}")}, "no --script"},
      {{"--until-frame", "3", "--headless"}, "only with --replay"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back("--headless");
    auto r = RunGame(args);
    EXPECT_EQ(r.exitCode, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  EXPECT_EQ(ReadAll(dir.File("used/prefs.db")), "x");  // a player's data stays as it was

  // Asked to, another version's file plays with a warning.
  auto any = RunGame({"--replay", otherVersion, "--headless", "--replay-any-version"});
  EXPECT_EQ(any.exitCode, 0) << any.err;
  EXPECT_NE(any.err.find("[warning] replay: recorded by version 0.0.0-other"), std::string::npos);
}

}  // namespace
