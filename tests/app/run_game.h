// Test helpers: a private temp dir per test and a way to run the built game
// binary and read its output and state dumps.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/json.h"

namespace testing_app {

struct RunResult {
  int exitCode = -1;
  std::string out, err;
};

// A fresh directory under /tmp, removed with its contents on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // Writes `text` to File(name) and returns that path.
  std::string Write(const std::string& name, const std::string& text) const;

 private:
  std::string path_;
};

// Runs FC_BINARY_DIR/app/fuseclash with `args` (no shell) and waits for it.
// An "[error]" line of its stderr fails the test unless it contains one of
// `expectedErrors`, each of which must appear (test_support::ExpectErrorLines).
RunResult RunGame(const std::vector<std::string>& args,
                  const std::vector<std::string>& expectedErrors = {});

// Starts the game without waiting; stdout and stderr go to `outDir`/stdout, stderr.
// Returns the pid, or -1 with a test failure.
int SpawnGame(const std::vector<std::string>& args, const std::string& outDir);
// Waits for a spawned game; its exit code (128 + signal when killed).
int WaitGame(int pid);
// The exit code of a spawned game that has ended, or nullopt while it runs.
std::optional<int> PollGame(int pid);
// SIGKILL, then the wait: 128 + SIGKILL, or the exit code when it had ended first.
int KillGame(int pid);
// Asks `done` every `everyMs` until it holds (true) or `timeoutMs` pass (false).
bool WaitUntil(const std::function<bool()>& done, int timeoutMs, int everyMs = 20);
// Resident memory of a running process in KB (VmRSS), -1 when it is gone.
long ResidentKb(int pid);
// Every JSON line of a dump file; a test failure for a line that does not parse.
std::vector<eng::Json> ReadDumps(const std::string& path);

}  // namespace testing_app
