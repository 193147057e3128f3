// Test helpers: temp dirs and running the game binary as a child process.
#include "tests/app/run_game.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/child_process.h"
#include "tests/support/error_lines.h"

namespace testing_app {

TempDir::TempDir() {
  // mkdtemp overwrites the six X's in place, so it needs a writable buffer. The name is unique,
  // which keeps tests that run at the same time apart.
  std::string pattern = (std::filesystem::temp_directory_path() / "fc_app_test_XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  if (!made) throw std::runtime_error("mkdtemp failed");
  path_ = made;
}

TempDir::~TempDir() {
  // The error_code overload reports a failed removal without throwing, so the destructor cannot
  // end the test run.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& name, const std::string& text) const {
  std::string p = File(name);
  // The unnamed stream closes at the end of this statement, so the text is on disk before a child
  // gets the path. An existing file is replaced.
  std::ofstream(p) << text;
  return p;
}

int SpawnGame(const std::vector<std::string>& args, const std::string& outDir) {
  std::vector<std::string> all{FC_BINARY_DIR "/app/fuseclash"};
  all.insert(all.end(), args.begin(), args.end());
  const int pid = test_support::StartChild(all, test_support::ThisEnvironment(), outDir + "/stdout",
                                           outDir + "/stderr");
  if (pid <= 0) ADD_FAILURE() << "cannot start " << all[0];
  return pid;
}

namespace {
int ExitCode(int status) {
  // Exit code 3 stays 3; death by SIGKILL (9) gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
}  // namespace

int WaitGame(int pid) {
  return test_support::WaitChild(pid);
}

std::optional<int> PollGame(int pid) {
  int status = 0;
  // A pid of 0 or -1 would make waitpid match other children. Once the end is reported the child
  // is reaped, so a further poll gives -1.
  const pid_t r = pid > 0 ? waitpid(pid, &status, WNOHANG) : -1;
  if (r == 0) return std::nullopt;
  return r == pid ? ExitCode(status) : -1;
}

int KillGame(int pid) {
  // kill would take 0 or -1 as a whole group of processes, so a failed start must stop here.
  if (pid <= 0) return -1;
  kill(pid, SIGKILL);
  return WaitGame(pid);
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs, int everyMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // Asked before the clock is read, so even a timeout of 0 gets one try, and a last one follows
    // the final sleep.
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(everyMs));
  }
}

long ResidentKb(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  // A process that has ended but is not yet reaped has no VmRSS line and lands here too.
  return -1;
}

RunResult RunGame(const std::vector<std::string>& args,
                  const std::vector<std::string>& expectedErrors) {
  // Both outputs must be read before the return, which deletes this directory.
  TempDir io;
  RunResult r;
  r.exitCode = WaitGame(SpawnGame(args, io.path()));
  r.out = test_support::ReadText(io.File("stdout"));
  r.err = test_support::ReadText(io.File("stderr"));
  test_support::ExpectErrorLines(r.err, expectedErrors);
  return r;
}

std::vector<eng::Json> ReadDumps(const std::string& path) {
  std::vector<eng::Json> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    auto parsed = eng::ParseJson(line);
    if (!parsed.ok()) {
      ADD_FAILURE() << "dump line is not JSON: " << parsed.error() << "\n" << line;
      // A bad line is left out, so later dumps move up one index.
      continue;
    }
    out.push_back(parsed.value());
  }
  return out;
}

}  // namespace testing_app
