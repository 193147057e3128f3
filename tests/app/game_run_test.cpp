// The built game driven headless through scripts: exit codes, dumps, prefs
// types, seeds and data-dir isolation. Every run gets its own data dir.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "tests/app/run_game.h"
#include "tests/support/error_lines.h"

namespace {

using testing_app::ReadDumps;
using testing_app::RunGame;
using testing_app::TempDir;

// A headless run of `script` in `dir`; returns the result, dumps in dir/dump.jsonl.
testing_app::RunResult RunScript(const TempDir& dir, const std::string& script,
                                 std::vector<std::string> extra = {},
                                 const std::vector<std::string>& expectedErrors = {}) {
  // The scene and seed are fixed so that runs can be compared, and the script file is written into
  // the test's own directory before the game starts.
  std::vector<std::string> args{"--headless",
                                "--scene",
                                "Demo",
                                "--data-dir",
                                dir.File("data"),
                                "--seed",
                                "7",
                                "--script",
                                dir.Write("script.json", script),
                                "--dump-state",
                                dir.File("dump.jsonl")};
  // Extra flags go last, so one that repeats a flag above comes after it. SameSeedSameDumps passes
  // its own --seed this way and relies on it replacing the 7.
  args.insert(args.end(), extra.begin(), extra.end());
  return RunGame(args, expectedErrors);
}

// Counts newline characters, so a last line without one is not counted.
int CountLines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(GameRun, BadFlagExitsTwoWithOneLine) {
  auto r = RunGame({"--headless", "--frames", "-1"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("--frames"), std::string::npos) << r.err;
  // Exactly one line means the error comes alone, without the help text after it.
  EXPECT_EQ(CountLines(r.err), 1) << r.err;
}

TEST(GameRun, HelpAndUnknownScene) {
  auto help = RunGame({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--dump-state"), std::string::npos);
  TempDir dir;
  auto r = RunGame({"--headless", "--data-dir", dir.path(), "--scene", "Nowhere"});
  // A scene that does not exist ends with the same code as a bad flag, 2, though the flag itself
  // is well formed.
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("Nowhere"), std::string::npos) << r.err;
}

TEST(GameRun, PressDemoButtonCountsAClick) {
  TempDir dir;
  auto r =
      RunScript(dir, R"({"steps": [{"frames": 2}, {"press": "btnDemo"}, {"dump": "pressed"}]})");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto dumps = ReadDumps(dir.File("dump.jsonl"));
  // One dump is the step's own and the other is written at exit, so a run that ends normally has
  // one record more than its dump steps.
  ASSERT_EQ(dumps.size(), 2u);
  const auto& d = dumps[0];
  EXPECT_EQ(d["label"], "pressed");
  EXPECT_EQ(d["scene"], "Demo");
  EXPECT_EQ(d["frame"], 4);  // two frames, then down and up one frame each
  // Four frames at the default step of 1/60 s make about 0.0667 s.
  EXPECT_NEAR(d["time"].get<double>(), 4.0 / 60.0, 1e-4);
  EXPECT_TRUE(d["localTime"].is_string());
  EXPECT_TRUE(d["log"].is_array());
  ASSERT_TRUE(d["prefs"].contains("demo_clicks")) << d.dump(2);
  // The whole object is compared, so a second click, another type or an additional key would all
  // fail.
  EXPECT_EQ(d["prefs"]["demo_clicks"], (eng::Json{{"type", "int"}, {"value", 1}}));
  EXPECT_EQ(dumps[1]["label"], "exit");
}

TEST(GameRun, InputAsTheLastStepIsSeenBeforeTheRunEnds) {
  TempDir dir;
  auto r = RunScript(dir, R"({"steps": [{"press": "btnDemo"}]})");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto dumps = ReadDumps(dir.File("dump.jsonl"));
  ASSERT_EQ(dumps.size(), 1u);
  // A press takes two frames, down and then up. The run may not stop when the steps are used up,
  // or the click would be lost, so it has to last until frame 2.
  EXPECT_EQ(dumps[0]["frame"], 2);
  EXPECT_EQ(dumps[0]["prefs"]["demo_clicks"]["value"], 1) << dumps[0].dump(2);
}

TEST(GameRun, PressOnMissingElementExitsThree) {
  TempDir dir;
  // The error line is passed on as expected because this run is meant to log it. The dump step
  // after the failed press must not run.
  auto r = RunScript(dir, R"({"steps": [{"press": "noSuchButton"}, {"dump": "never"}]})", {},
                     {"no visible UI element 'noSuchButton'"});
  // Code 3 is for a script that fails while it runs; one that cannot be read gives 2, as in the
  // next test.
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_NE(r.err.find("script step 0: press: no visible UI element 'noSuchButton'"),
            std::string::npos)
      << r.err;
  auto dumps = ReadDumps(dir.File("dump.jsonl"));
  ASSERT_EQ(dumps.size(), 1u);  // the exit dump still tells what happened
  EXPECT_EQ(dumps[0]["label"], "exit");
}

TEST(GameRun, MalformedScriptsExitTwoWithTheStepIndex) {
  struct Case {
    const char* script;
    const char* expected;
  };
  // Steps are counted from 0, so the bad third step of three is "script step 2", and an error in
  // prefs names its key instead. 3000000000 is over the int limit of 2147483647, and February 2024
  // has only 29 days, so the 30th must be refused rather than rolled over into March.
  const Case cases[] = {
      {"not json", "script: not valid JSON"},
      {"[1, 2]", "script: expected an object"},
      {R"({"step": []})", "unknown key 'step'"},
      {R"({"steps": {}})", "script steps: expected an array"},
      {R"({"steps": [{"fly": 1}]})", "script step 0: unknown step 'fly'"},
      {R"({"steps": [{"frames": 1}, {"wait": "soon"}]})", "script step 1: wait:"},
      {R"({"steps": [{"frames": 1}, {"frames": 2}, {"frames": -1}]})", "script step 2: frames:"},
      {R"({"steps": [{"frames": 1.5}]})", "script step 0: frames:"},
      {R"({"steps": [{"tap": [1]}]})", "script step 0: tap:"},
      {R"({"steps": [{"down": ["a", 2]}]})", "script step 0: down:"},
      {R"({"steps": [{"drag": {"from": [0, 0], "seconds": 1}}]})", "script step 0: drag:"},
      {R"({"steps": [{"drag": {"from": [0, 0], "to": [1, 1], "secs": 1}}]})",
       "script step 0: drag:"},
      {R"({"steps": [{"press": 3}]})", "script step 0: press:"},
      {R"({"steps": [{"quit": 1}]})", "script step 0: quit:"},
      {R"({"steps": [{"bot": 3}]})", "script step 0: bot: expected {\"levels\": N}"},
      {R"({"steps": [{"bot": {"levels": 0}}]})", "script step 0: bot: \"levels\" must be"},
      {R"({"steps": [{"bot": {"level": 2}}]})", "script step 0: bot: unknown key 'level'"},
      {R"({"steps": [{"dump": "a", "wait": 1}]})",
       "script step 0: expected an object with one key"},
      {R"({"steps": ["wait"]})", "script step 0: expected an object with one key"},
      {R"({"steps": [{"timeout": 5}]})", "script step 0: \"timeout\" needs a step kind"},
      {R"({"steps": [{"frames": 1}, {"timeout": 1}]})", "script step 1: \"timeout\""},
      {R"({"prefs": {"a": true}})", "script prefs.a:"},
      {R"({"prefs": {"a": [1]}})", "script prefs.a:"},
      {R"({"prefs": {"big": 3000000000}})", "script prefs.big: integer out of the int range"},
      {R"({"clock": "yesterday"})", "script clock:"},
      {R"({"clock": "2024-02-30 10:00:00"})", "script clock:"},
  };
  // A new directory for each row keeps the check for prefs.db honest, since no earlier row can
  // have left one there.
  for (const Case& c : cases) {
    TempDir dir;
    auto r = RunScript(dir, c.script);
    EXPECT_EQ(r.exitCode, 2) << c.script;
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.script << "\n" << r.err;
    // Nothing started: no data written.
    EXPECT_FALSE(std::filesystem::exists(dir.File("data/prefs.db"))) << c.script;
  }
}

TEST(GameRun, PrefsKeepTheirJsonTypes) {
  TempDir dir;
  // The type follows how the number is written, not its value: 2.0 and 1e3 are whole but must stay
  // floats, while 250 is an int.
  auto r = RunScript(dir, R"({"prefs": {"coins": 250, "neg": -4, "ratio": 1.5, "whole": 2.0,
                                         "exp": 1e3, "name": "Rex", "empty": ""},
                              "steps": [{"dump": "start"}]})");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The dump is the first step, so the script's prefs must be in place before any step runs. at()
  // throws if there is no dump at all.
  auto prefs = ReadDumps(dir.File("dump.jsonl")).at(0)["prefs"];
  struct Expect {
    const char* key;
    const char* type;
    eng::Json value;
  };
  const Expect expected[] = {
      {"coins", "int", 250},   {"neg", "int", -4},       {"ratio", "float", 1.5},
      {"whole", "float", 2.0}, {"exp", "float", 1000.0}, {"name", "string", "Rex"},
      {"empty", "string", ""},
  };
  for (const Expect& e : expected) {
    ASSERT_TRUE(prefs.contains(e.key)) << e.key << " in " << prefs.dump();
    // The type is checked apart from the value, so that a whole float kept as an int is noticed.
    EXPECT_EQ(prefs[e.key]["type"], e.type) << e.key;
    EXPECT_EQ(prefs[e.key]["value"], e.value) << e.key;
  }
}

TEST(GameRun, FrameLimitsAndWaits) {
  struct Case {
    std::vector<std::string> flags;
    const char* script;
    int exitFrame;
  };
  // The run ends at whichever comes first, a limit or the end of the script. One second at 0.05 s
  // a frame is 20 frames, long before the 100 that a wait of 5 s needs, and a wait of 0.5 s at
  // 1/60 s is 30 frames. In the last row quit stops at frame 3, so the five frames after it never
  // run.
  const Case cases[] = {
      {{"--frames", "10"}, "{}", 0},                                // an empty script ends at once
      {{"--frames", "10"}, R"({"steps": [{"frames": 100}]})", 10},  // the limit comes first
      {{"--seconds", "1", "--dt", "0.05"}, R"({"steps": [{"wait": 5}]})", 20},
      {{}, R"({"steps": [{"wait": 0.5}]})", 30},
      {{"--dt", "0.7"}, R"({"steps": [{"wait": 0.7}]})", 1},  // float rounding costs no frame
      {{"--seconds", "1e300"}, R"({"steps": [{"frames": 4}]})", 4},  // more frames than int64
      {{"--seconds", "1e300", "--frames", "5"}, "{\"steps\": [{\"frames\": 50}]}", 5},
      {{"--seconds", "1e300", "--dt", "0.000001"}, R"({"steps": [{"frames": 3}]})", 3},
      {{}, R"({"steps": [{"frames": 3}, {"quit": true}, {"frames": 5}]})", 3},
  };
  for (const Case& c : cases) {
    TempDir dir;
    auto r = RunScript(dir, c.script, c.flags);
    ASSERT_EQ(r.exitCode, 0) << c.script << r.err;
    auto dumps = ReadDumps(dir.File("dump.jsonl"));
    // These scripts have no dump step, so the single record is the exit dump and its frame tells
    // how long the run lasted.
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["frame"], c.exitFrame) << c.script;
  }
}

TEST(GameRun, ClockAndLogBetweenDumps) {
  TempDir dir;
  // 90061 seconds are 86400 + 3600 + 60 + 1, a day, an hour, a minute and a second, so every field
  // of the time changes: 10:00:00 on March 1 becomes 11:01:01 on March 2.
  auto r = RunScript(dir, R"({"clock": "2024-03-01 10:00:00",
                              "steps": [{"dump": "set"}, {"advance_clock": 90061}, {"dump": "later"},
                                        {"screenshot": "shot.png"}]})");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto dumps = ReadDumps(dir.File("dump.jsonl"));
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[0]["localTime"], "2024-03-01 10:00:00");
  EXPECT_EQ(dumps[1]["localTime"], "2024-03-02 11:01:01");
  // Looks only at lines of the script channel, so the same words logged elsewhere do not count.
  auto logHas = [](const eng::Json& d, const std::string& text) {
    for (auto& l : d["log"])
      if (l["channel"] == "script" && l["text"].get<std::string>().find(text) != std::string::npos)
        return true;
    return false;
  };
  EXPECT_TRUE(logHas(dumps[0], "local clock set"));
  EXPECT_FALSE(logHas(dumps[1], "local clock set"));  // only lines since the previous dump
  EXPECT_TRUE(logHas(dumps[1], "local clock advanced"));
  // The screenshot step comes after the second dump, so its line belongs to the exit dump.
  // Headless there is no picture to save, and the step is skipped without failing the run.
  EXPECT_TRUE(logHas(dumps[2], "screenshot 'shot.png' skipped"));
  EXPECT_EQ(dumps[2]["log"][0].size(), 3u) << "a line is its level, channel and text";
  EXPECT_FALSE(std::filesystem::exists(dir.File("shot.png")));
}

TEST(GameRun, SameSeedSameDumps) {
  // The clock is set because the dumps carry the local time, which would otherwise differ between
  // two runs with the same seed.
  const char* script = R"({"clock": "2024-01-01 08:00:00",
                           "steps": [{"frames": 30}, {"press": "btnDemo"}, {"wait": 2.5}, {"dump": "end"}]})";
  // Each run starts from an empty directory, so prefs saved by one cannot change the next.
  auto runWithSeed = [&](const char* seed) {
    TempDir dir;
    auto r = RunScript(dir, script, {"--seed", seed});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    auto dumps = ReadDumps(dir.File("dump.jsonl"));
    // Log lines that name the temp dir differ by construction.
    for (auto& d : dumps) {
      // The kept lines go into a new array, as removing them from the log while looping over it
      // would upset the loop.
      eng::Json kept = eng::Json::array();
      for (auto& l : d["log"])
        if (l["text"].get<std::string>().find(dir.path()) == std::string::npos) kept.push_back(l);
      d["log"] = kept;
    }
    return dumps;
  };
  auto demoLines = [](const std::vector<eng::Json>& dumps) {
    std::vector<std::string> lines;
    for (auto& d : dumps)
      for (auto& l : d["log"])
        if (l["channel"] == "demo") lines.push_back(l["text"]);
    return lines;
  };
  // Equal seeds must give equal dumps as a whole, while for the other seed only the demo channel's
  // lines are compared, where the random choice shows.
  auto a = runWithSeed("12345"), b = runWithSeed("12345"), c = runWithSeed("54321");
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a, b);
  // Makes sure there is a demo line to compare; without one the next check would say nothing about
  // the seed.
  ASSERT_FALSE(demoLines(a).empty());
  EXPECT_NE(demoLines(a), demoLines(c));  // the demo's spin speed is a seeded random choice
}

TEST(GameRun, DataDirsAreIsolatedAndKept) {
  TempDir one, two;
  // The script has no steps, so the run ends at once, yet its prefs must still reach the disk.
  auto r = RunScript(one, R"({"prefs": {"only_here": 5}})");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(one.File("data/prefs.db")));
  EXPECT_TRUE(std::filesystem::exists(one.File("data/fuseclash.log")));

  r = RunScript(two, R"({"steps": [{"dump": "other"}]})");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_FALSE(ReadDumps(two.File("dump.jsonl")).at(0)["prefs"].contains("only_here"));

  // Same dir again: the value persisted across the run.
  std::filesystem::remove(one.File("dump.jsonl"));
  r = RunScript(one, R"({"steps": [{"dump": "again"}]})");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // This script sets no prefs, so the 5 can only come from the first run's database. The old dump
  // file was removed so that record 0 is surely from this run.
  EXPECT_EQ(ReadDumps(one.File("dump.jsonl")).at(0)["prefs"]["only_here"]["value"], 5);
}

TEST(GameRun, WithoutDataDirProgressIsKeptInTheGamesOwnFolder) {
  // Each test runs in its own process under ctest; the variable is this one's.
  TempDir home;
  // The game started below takes its home from this variable, which keeps the test out of the real
  // user's folder. The final 1 replaces a value that is already set.
  setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  auto r = RunGame({"--headless", "--frames", "2"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(home.File("fuse-clash/prefs.db")));
  EXPECT_TRUE(std::filesystem::exists(home.File("fuse-clash/fuseclash.log")));
}

TEST(GameRun, NoDisplayExitsOneWithAHint) {
  // Each test runs in its own process under ctest; the display goes for this one.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  TempDir dir;
  // There is no --headless here, so the game has to open a window, and with both variables gone it
  // finds neither an X11 nor a Wayland display.
  auto r = RunGame({"--data-dir", dir.File("data"), "--frames", "1"});
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find("cannot open a window"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Xvfb"), std::string::npos) << r.err;
}

TEST(GameRun, UnusableDataDirStillRuns) {
  TempDir dir;
  // A plain file stands where the directory should be, so creating the directory fails whatever
  // rights the test runs with.
  const std::string notADir = dir.Write("plain_file", "x");
  auto r = RunGame(
      {"--headless", "--frames", "3", "--data-dir", notADir, "--dump-state",
       dir.File("dump.jsonl")},
      {"data dir '" + notADir + "' cannot be created", "data dir '" + notADir + "' is unusable"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("unusable"), std::string::npos) << r.err;
  // The dump goes outside the unusable directory, so it can still prove that all three frames ran.
  auto dumps = ReadDumps(dir.File("dump.jsonl"));
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0]["frame"], 3);
}

TEST(GameRun, TerminateSignalQuitsThroughTheExitPath) {
  TempDir dir;
  const std::string log = dir.File("data/fuseclash.log");
  // SpawnGame returns while the game is still running, which leaves time to send a signal. The
  // script asks for a billion frames so that the run cannot end by itself first.
  int pid =
      testing_app::SpawnGame({"--headless", "--scene", "Demo", "--data-dir", dir.File("data"),
                              "--dump-state", dir.File("dump.jsonl"), "--script",
                              dir.Write("script.json", R"({"steps": [{"frames": 1000000000}]})")},
                             dir.path());
  ASSERT_GT(pid, 0);
  // Wait (bounded) until the scene runs, so the signal lands inside the loop.
  bool running = false;
  // At most 600 tries of 50 ms, about 30 seconds. Until the log exists the stream reads as empty,
  // which simply means another try.
  for (int i = 0; i < 600 && !running; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(log);
    std::stringstream ss;
    ss << in.rdbuf();
    running = ss.str().find("demo: cube spins") != std::string::npos;
  }
  // An EXPECT and not an ASSERT: the test must go on to the kill and the wait, or a failure here
  // would leave the game running.
  EXPECT_TRUE(running);
  kill(pid, SIGTERM);
  // An exit code of 0 shows that the game handled the signal, since by default SIGTERM ends a
  // process at once, without an exit dump.
  EXPECT_EQ(testing_app::WaitGame(pid), 0);
  std::ifstream err(dir.File("stderr"));
  // Read only after the game has ended, so that its whole error output is there.
  test_support::ExpectErrorLines(
      {std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>()});
  auto dumps = ReadDumps(dir.File("dump.jsonl"));
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0]["label"], "exit");
  EXPECT_GT(dumps[0]["frame"].get<int>(), 0);
}

}  // namespace
