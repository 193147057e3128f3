// Test helpers: temp dirs and running the game binary with posix_spawn.
#include "tests/app/run_game.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/error_lines.h"

extern char** environ;

namespace testing_app {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "fc_app_test_XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  if (!made) throw std::runtime_error("mkdtemp failed");
  path_ = made;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& name, const std::string& text) const {
  std::string p = File(name);
  std::ofstream(p) << text;
  return p;
}

int SpawnGame(const std::vector<std::string>& args, const std::string& outDir) {
  const std::string outPath = outDir + "/stdout", errPath = outDir + "/stderr";
  const std::string binary = FC_BINARY_DIR "/app/fuseclash";
  std::vector<std::string> all{binary};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    ADD_FAILURE() << "cannot start " << binary << ": " << std::strerror(rc);
    return -1;
  }
  return pid;
}

namespace {
int ExitCode(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
}  // namespace

int WaitGame(int pid) {
  int status = 0;
  if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
  return ExitCode(status);
}

std::optional<int> PollGame(int pid) {
  int status = 0;
  const pid_t r = pid > 0 ? waitpid(pid, &status, WNOHANG) : -1;
  if (r == 0) return std::nullopt;
  return r == pid ? ExitCode(status) : -1;
}

int KillGame(int pid) {
  if (pid <= 0) return -1;
  kill(pid, SIGKILL);
  return WaitGame(pid);
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs, int everyMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(everyMs));
  }
}

long ResidentKb(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

RunResult RunGame(const std::vector<std::string>& args,
                  const std::vector<std::string>& expectedErrors) {
  TempDir io;
  RunResult r;
  r.exitCode = WaitGame(SpawnGame(args, io.path()));
  r.out = ReadFile(io.File("stdout"));
  r.err = ReadFile(io.File("stderr"));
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
      continue;
    }
    out.push_back(parsed.value());
  }
  return out;
}

}  // namespace testing_app
