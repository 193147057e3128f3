// Replays of what the game writes itself: a recording cut by SIGKILL in the
// middle of a fight, the report an error line leaves, the crash report of a
// fatal signal, sessions with remote settings, ads and resizes, and the files
// and directories a replay refuses.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/app/config_server.h"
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

// The report named in `err`'s "report written to FILE" line.
std::string ReportNamed(const std::string& err, const std::string& prefix) {
  std::smatch m;
  const std::regex line(prefix + " written to (\\S+)");
  return std::regex_search(err, m, line) ? m[1].str() : std::string();
}

// A returning player on level 0: no data prompt, no tutorial.
const char* kReturning = R"("prefs": {"is_cache_irc_consent": 1, "tutorial_step": 3},
 "clock": "2024-03-01 10:00:00")";

// Buys, merges and fights (the fight takes thousands of frames at the small
// step the tests use, so a kill lands inside it). The scripts that buy at a
// level's start fill no banner: the opened one would take the buy press.
const std::string kFightScript = std::string("{") + kReturning + R"(,
 "steps": [{"ads": {"fill": {"banner": false}}}, {"frames": 5}, {"drag_slot": {"from": 11, "to": 13}}, {"wait": 0.8},
  {"press": "btnClose"}, {"wait": 0.5}, {"press": "btnSpawnCharCoin"}, {"frames": 2},
  {"fight": true}, {"frames": 2}, {"dump": "fighting"},
  {"until": "battle_end", "timeout": 120}, {"wait": 1.8}, {"press": "btnClaim"}, {"wait": 2}]})";

class Replay : public ::testing::Test {
 protected:
  // Runs kFightScript (plus `extra` flags) and stops it with `sig` as soon as
  // the fight runs; the game's exit code.
  int StopMidFight(int sig, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--headless",
                                  "--dt",
                                  "0.002",
                                  "--seed",
                                  "5",
                                  "--data-dir",
                                  dir.File("data"),
                                  "--script",
                                  dir.Write("fight.json", kFightScript),
                                  "--dump-state",
                                  dir.File("dumps.jsonl")};
    args.insert(args.end(), extra.begin(), extra.end());
    const int pid = SpawnGame(args, dir.path());
    EXPECT_GT(pid, 0);
    if (pid <= 0) return -1;
    bool fighting = false;
    for (int i = 0; i < 6000 && !fighting; ++i) {
      fighting = ReadAll(dir.File("dumps.jsonl")).find("\"fighting\"") != std::string::npos;
      if (!fighting) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, sig);
    EXPECT_TRUE(fighting) << ReadAll(dir.File("stderr"));
    return WaitGame(pid);
  }

  // Records `script` headless (plus `extra` flags) into `name`.jsonl with
  // its dumps in `name`-dumps.jsonl; the recorded dumps.
  std::vector<eng::Json> Record(const std::string& name, const std::string& script,
                                std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--headless",
                                  "--seed",
                                  "7",
                                  "--data-dir",
                                  dir.File(name + "-data"),
                                  "--script",
                                  dir.Write(name + ".json", script),
                                  "--record",
                                  dir.File(name + ".jsonl"),
                                  "--dump-state",
                                  dir.File(name + "-dumps.jsonl")};
    args.insert(args.end(), extra.begin(), extra.end());
    auto run = RunGame(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return ReadDumps(dir.File(name + "-dumps.jsonl"));
  }

  // Replays `file` headless up to `frame` (every frame when 0); the last
  // dump, with the replay's stderr in `err`.
  eng::Json ReplayTo(const std::string& file, int64_t frame = 0, std::string* err = nullptr) {
    const std::string n = std::to_string(replays_++);
    const std::string out = dir.File("replayed-" + n + ".jsonl");
    // A data dir of its own in the test's dir, so nothing is left behind.
    std::vector<std::string> args{"--replay",
                                  file,
                                  "--headless",
                                  "--dump-state",
                                  out,
                                  "--data-dir",
                                  dir.File("replay-data-" + n)};
    if (frame) args.insert(args.end(), {"--until-frame", std::to_string(frame)});
    auto run = RunGame(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    if (err) *err = run.err;
    return LastDump(out);
  }

  // Each recorded dump is what the replay reaches on that frame.
  void ExpectReplayReaches(const std::string& file, const std::vector<eng::Json>& dumps) {
    ASSERT_FALSE(dumps.empty());
    for (const eng::Json& d : dumps) {
      const int64_t frame = d["label"] == "exit" ? 0 : d["frame"].get<int64_t>();
      eng::Json replayed = ReplayTo(file, frame);
      EXPECT_EQ(replayed["frame"], d["frame"]) << d["label"];
      const eng::Json recorded = GameState(d);
      for (auto& [key, value] : recorded.items())
        EXPECT_EQ(value, replayed[key]) << d["label"] << ": " << key;
    }
  }

  TempDir dir;
  int replays_ = 0;
};

TEST_F(Replay, RecordingKilledMidFightReplaysToItsLastCompleteFrame) {
  const std::string record = dir.File("session.jsonl");
  EXPECT_EQ(StopMidFight(SIGKILL, {"--record", record}), 128 + SIGKILL);

  // Every whole line after the header is a frame; a cut last line is not.
  const std::string text = ReadAll(record);
  int64_t frames = 0;
  for (char c : text) frames += c == '\n';
  frames -= 1;
  ASSERT_GT(frames, 0);

  eng::Json state = ReplayTo(record);
  EXPECT_EQ(state["frame"], frames);
  EXPECT_EQ(state["battle"]["state"], "BATTLE");

  // The same frames played straight from the script reach the same state.
  const std::string straight = dir.File("straight.jsonl");
  auto plain = RunGame({"--headless", "--dt", "0.002", "--seed", "5", "--data-dir",
                        dir.File("plain"), "--script", dir.File("fight.json"), "--frames",
                        std::to_string(frames), "--dump-state", straight});
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(GameState(LastDump(straight)), GameState(state));

  // --until-frame stops early.
  EXPECT_EQ(ReplayTo(record, frames / 2)["frame"], frames / 2);
}

TEST_F(Replay, AnErrorLineWritesAReportThatReplaysToTheSameState) {
  // Buys and merges, then a press of a button that is not there: the step
  // fails with an error line and the run ends.
  const std::string script = dir.Write("fail.json", std::string("{") + kReturning + R"(,
   "steps": [{"ads": {"fill": {"banner": false}}}, {"frames": 5}, {"drag_slot": {"from": 11, "to": 13}}, {"wait": 0.8},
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
  // The header names the line that asked for it, with its channel.
  const std::string text = ReadAll(report);
  const eng::Json cause = eng::Json::parse(text.substr(0, text.find('\n')))["report"];
  EXPECT_NE(cause["reason"].get<std::string>().find("btnNoSuchButton"), std::string::npos) << cause;
  EXPECT_EQ(cause["channel"], "app") << cause;

  eng::Json a = GameState(LastDump(original)), b = GameState(ReplayTo(report));
  EXPECT_EQ(a, b);
  EXPECT_GT(a["battle"]["units"].size(), 0u);
}

TEST_F(Replay, AFatalSignalLeavesACrashReportThatReplays) {
  EXPECT_EQ(StopMidFight(SIGSEGV), 128 + SIGSEGV);
  const std::string err = ReadAll(dir.File("stderr"));
  const std::string report = ReportNamed(err, "fatal signal; report");
  ASSERT_FALSE(report.empty()) << err;
  EXPECT_NE(ReadAll(dir.File("data") + "/fuseclash.log").find(report), std::string::npos);
  EXPECT_EQ(ReplayTo(report)["battle"]["state"], "BATTLE");
}

TEST_F(Replay, RemoteSettingsComeFromTheFileWithTheServerGone) {
  const std::string tmpl = dir.Write("template.json", R"({"StartCoin": "800", "LvShowRate": "3",
      "Max_SDKKey": "key-9876", "IRC_ADR": "irc-5555", "Max_BannerAdUnitId": "unit-4321",
      "IdMRecADR_Admob": "mrec-2468"})");
  std::vector<eng::Json> dumps;
  {
    testing_app::ConfigServer server(tmpl, dir.File("server.out"));
    ASSERT_GT(server.port(), 0) << ReadAll(dir.File("server.out.err"));
    dumps = Record("served", std::string("{") + kReturning + R"(,
     "steps": [{"until": "scene GamePlay", "timeout": 30}, {"wait": 1.5},
      {"press": "btnSpawnCharCoin"}, {"frames": 2}, {"dump": "bought"}]})",
                   {"--remote-config", server.url() + "?token=tok-1357"});
  }
  ASSERT_FALSE(dumps.empty());
  EXPECT_EQ(dumps.back()["config"]["settings"]["StartCoin"], 800);
  EXPECT_EQ(dumps.back()["config"]["lastFetch"]["status"], "Success");

  // The keys, ad units and the URL's token are secrets: the file holds a
  // mark, the replay the build's own values, and no dump shows them.
  const std::string recording = ReadAll(dir.File("served.jsonl"));
  for (const char* secret : {"key-9876", "irc-5555", "unit-4321", "mrec-2468", "tok-1357"}) {
    EXPECT_EQ(recording.find(secret), std::string::npos) << secret;
    EXPECT_EQ(dumps.back().dump().find(secret), std::string::npos) << secret;
    EXPECT_EQ(ReadAll(dir.File("stderr")).find(secret), std::string::npos) << secret;
  }
  EXPECT_NE(recording.find("?****"), std::string::npos);
  EXPECT_EQ(dumps.back()["config"]["settings"]["Max_SDKKey"], "(set)");
  EXPECT_EQ(dumps.back()["config"]["settings"]["Max_BannerAdUnitId"], "(set)");

  std::string err;
  eng::Json replayed = ReplayTo(dir.File("served.jsonl"), 0, &err);
  eng::Json recorded = GameState(dumps.back());
  for (eng::Json* d : {&recorded, &replayed}) (*d)["prefs"].erase("rc_Max_SDKKey");
  EXPECT_EQ(recorded, GameState(replayed));
  EXPECT_EQ(err.find("remote-config: fetching"), std::string::npos) << err;
  EXPECT_NE(err.find("replay: settings loaded from the remote as recorded"), std::string::npos)
      << err;
}

TEST_F(Replay, ASessionWithARewardedAdAndAnInterstitialReplaysTheSameEveryTime) {
  // Short of coins: a unit for a rewarded video; the result screen of level 1,
  // past the pacing delays, shows an interstitial, which earns what the
  // script's "ads" step set.
  const std::string script = R"({
   "prefs": {"coin": 50.0, "lv": 1, "is_first_opened": 1, "tutorial_step": 3,
             "is_cache_irc_consent": 1},
   "clock": "2024-03-01 10:00:00",
   "steps": [{"ads": {"fill": {"banner": false}}}, {"frames": 5}, {"wait": 1}, {"press": "btnSpawnDinoAds"}, {"frames": 3},
    {"dump": "rewarded"}, {"ads": {"revenue": 0.005}}, {"wait": 23}, {"fight": true}, {"until": "battle_end", "timeout": 120},
    {"wait": 2.5}, {"dump": "interstitial"}, {"wait": 8}, {"press": "btnClaim"}, {"wait": 3}]})";
  std::vector<eng::Json> first;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string name = "ads" + std::to_string(round);
    auto dumps = Record(name, script);
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["ads"]["showing"], "rewarded");
    EXPECT_EQ(dumps[1]["ads"]["showing"], "interstitial");
    EXPECT_NE(dumps[1]["events"].dump().find("0.005"), std::string::npos);
    ExpectReplayReaches(dir.File(name + ".jsonl"), dumps);
    // Seeded play itself goes the same way, whenever the ad threads run.
    if (round == 0) first = dumps;
    for (size_t i = 0; i < dumps.size(); ++i) EXPECT_EQ(GameState(first[i]), GameState(dumps[i]));
  }
}

TEST_F(Replay, ResizesReplayOnTheFrameTheyHappened) {
  // Each buy taps where its button is after the resize before it.
  auto dumps = Record("resized", std::string("{") + kReturning + R"(,
   "steps": [{"ads": {"fill": {"banner": false}}}, {"frames": 5}, {"wait": 1.5},
    {"resize": [900, 1170]}, {"frames": 3},
    {"press": "btnSpawnCharCoin"}, {"frames": 2}, {"resize": [540, 1600]}, {"frames": 3},
    {"press": "btnSpawnCharCoin"}, {"frames": 2}]})");
  ASSERT_FALSE(dumps.empty());
  EXPECT_EQ(dumps.back()["screen"]["width"], 540);
  EXPECT_EQ(dumps.back()["screen"]["height"], 1600);
  EXPECT_EQ(dumps.back()["battle"]["units"].size(), 8u);  // six, and the two bought
  ExpectReplayReaches(dir.File("resized.jsonl"), dumps);
}

// A file from outside with one wrong field (a tester's edit, a flipped byte)
// is refused with its line and field, never played into a crash.
TEST_F(Replay, AWrongFieldIsRefusedWithItsLineAndName) {
  const std::string record = dir.File("session.jsonl");
  auto run = RunGame({"--headless", "--frames", "3", "--seed", "1", "--data-dir", dir.File("data"),
                      "--record", record});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string text = ReadAll(record);
  const eng::Json header = eng::ParseJson(text.substr(0, text.find('\n'))).value();
  const std::string frame = R"({"clock": 1709287200, "dt": 0.016, "f": 0})";
  struct Case {
    const char* field;
    eng::Json value;  // in the header, or in the frame on line 2 when `inFrame`
    bool inFrame;
    const char* says;
  } cases[] = {
      {"headless", "yes", false, "line 1: field 'headless'"},
      {"clock", INT64_MIN, false, "line 1: field 'clock'"},
      {"version", 3, false, "line 1: field 'version'"},
      {"report", {{"reason", 5}}, false, "line 1: field 'report'"},
      {"prefs", {{{"key", "lv"}, {"type", 1}, {"value", 2}}}, false, "line 1: field 'prefs.type'"},
      {"clock", INT64_MIN, true, "line 2 is not a frame: field 'clock'"},
      {"f", "zero", true, "line 2 is not a frame: field 'f'"},
      {"dt", 1e300, true, "line 2 is not a frame: field 'dt'"},
      {"rc",
       {{{"fetch", {{"status", 7}}}}},
       true,
       "line 2 is not a frame: field 'rc.fetch/answer'"},
      {"rc", {{{"loaded", {{"frame", "x"}}}}}, true, "line 2 is not a frame: field 'rc.loaded'"},
  };
  for (const Case& c : cases) {
    eng::Json h = header, f = eng::ParseJson(frame).value();
    (c.inFrame ? f : h)[c.field] = c.value;
    const std::string file =
        dir.Write("bad.jsonl", h.dump() + "\n" + f.dump() + "\n" + frame + "\n");
    auto r = RunGame({"--replay", file, "--headless", "--data-dir", dir.File("replay-data")});
    EXPECT_EQ(r.exitCode, 2) << c.says << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    fs::remove_all(dir.File("replay-data"));
  }
}

TEST_F(Replay, RefusesWhatItCannotPlayFaithfully) {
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
      {{"--replay",
        dir.Write("screen.jsonl", header + "\n{\"dt\": 1, \"screen\": [0, 5]}\n{\"dt\": 1}\n")},
       "line 2 is not a frame"},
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
  auto any = RunGame({"--replay", otherVersion, "--headless", "--replay-any-version", "--data-dir",
                      dir.File("any-data")});
  EXPECT_EQ(any.exitCode, 0) << any.err;
  EXPECT_NE(any.err.find("[warning] replay: recorded by version 0.0.0-other"), std::string::npos);
}

}  // namespace
