// Starts in a hostile environment: bytes that are no UTF-8 in stored text or
// in the endpoint URL, stderr closed or on a full device, an endpoint with a
// password, a reports folder left full by earlier sessions. The game starts,
// plays and exits cleanly, and writes nothing it should not.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <utime.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "tests/app/run_game.h"
#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadText;
using testing_app::RunGame;
using testing_app::TempDir;

// Runs the game with stderr closed (`errPath` empty) or on `errPath`; its exit code.
int RunWithStderr(std::vector<std::string> args, const std::string& errPath) {
  args.insert(args.begin(), FC_BINARY_DIR "/app/fuseclash");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  if (errPath.empty())
    posix_spawn_file_actions_addclose(&actions, 2);
  else
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY, 0);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? test_support::WaitChild(pid) : -1;
}

TEST(StartFaults, TextThatIsNoUtf8StartsAndIsRecordedReplaced) {
  struct Case {
    const char* name;
    std::vector<std::string> flags;
  };
  const Case cases[] = {
      {"stored text", {}},
      {"--remote-config", {"--remote-config", "http://127.0.0.1:9/config\xff\xfe"}},
      {"remote-config-url file", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string data = dir.File("data");
    fs::create_directories(data);
    if (c.name == std::string("stored text")) {
      eng::Prefs prefs(data + "/prefs.db");
      prefs.SetString("player_name", "bad \xff byte");
      prefs.SetString("\xc3(", "a key of no UTF-8");
      prefs.Flush();
    }
    if (c.name == std::string("remote-config-url file"))
      dir.Write("data/remote-config-url", "http://127.0.0.1:9/\xff\n");
    std::vector<std::string> args{"--headless", "--frames",           "20", "--data-dir", data,
                                  "--record",   dir.File("rec.jsonl")};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    auto r = RunGame(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string rec = ReadText(dir.File("rec.jsonl"));
    auto header = eng::ParseJson(rec.substr(0, rec.find('\n')));
    EXPECT_TRUE(header.ok()) << header.error();
    EXPECT_NE(rec.find("\xef\xbf\xbd"), std::string::npos) << "no U+FFFD in place of the bytes";
  }
}

TEST(StartFaults, StderrClosedOrFullNeitherAbortsNorTakesTheLockFile) {
  TempDir dir;
  for (const char* err : {"", "/dev/full"}) {
    SCOPED_TRACE(*err == 0 ? "stderr closed" : "stderr on /dev/full");
    const std::string data = dir.File(*err == 0 ? "closed" : "full");
    EXPECT_EQ(RunWithStderr({"--headless", "--frames", "30", "--data-dir", data}, err), 0);
    const std::string lock = ReadText(data + "/fuseclash.lock");
    EXPECT_EQ(lock.find('['), std::string::npos) << "log lines in the lock file:\n" << lock;
    EXPECT_NE(ReadText(data + "/fuseclash.log").find("exit 0"), std::string::npos);
  }
}

TEST(StartFaults, APasswordInTheEndpointIsNotEchoed) {
  auto r = RunGame({"--headless", "--remote-config", "https://tester:hunter2@example.com/c?k=tok"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("credentials in the URL are not accepted"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("https://****@example.com/c?****"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("hunter2"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("tok"), std::string::npos) << r.err;
}

TEST(StartFaults, ReportsOfEarlierSessionsArePrunedToTheNewest) {
  TempDir dir;
  const std::string reports = dir.File("data/reports");
  fs::create_directories(reports);
  // 30 reports, an hour apart; and a file that is no report.
  const auto now = fs::file_time_type::clock::now();
  for (int i = 0; i < 30; ++i) {
    const std::string path = dir.Write("data/reports/report-" + std::to_string(i) + ".jsonl", "{}");
    fs::last_write_time(path, now - std::chrono::hours(30 - i));
  }
  dir.Write("data/reports/notes.txt", "mine");
  auto r = RunGame({"--headless", "--frames", "3", "--data-dir", dir.File("data")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  int kept = 0;
  for (const auto& e : fs::directory_iterator(reports)) kept += e.path().extension() == ".jsonl";
  EXPECT_EQ(kept, 20);
  EXPECT_FALSE(fs::exists(reports + "/report-9.jsonl"));
  EXPECT_TRUE(fs::exists(reports + "/report-10.jsonl"));
  EXPECT_TRUE(fs::exists(reports + "/notes.txt"));
}

}  // namespace
