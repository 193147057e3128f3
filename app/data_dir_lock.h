// One running game per data directory: an advisory lock on a file in it.
// The OS drops the lock when the process ends in any way (a crash or a
// SIGKILL too), so a dead game never blocks the next start.
#pragma once
#include <string>

namespace app {

class DataDirLock {
 public:
  enum class Result {
    Locked,  // this run owns the directory
    InUse,   // another live game holds it; `holder` says which when known
    NoLock,  // the lock file cannot be made (read-only dir); the run goes on unguarded
  };

  DataDirLock() = default;
  ~DataDirLock();  // releases the lock
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  // The runner, once the data dir exists and before anything writes to it.
  Result Acquire(const std::string& dir);
  // Why Acquire gave InUse or NoLock, for the one line the runner prints.
  const std::string& reason() const { return reason_; }

 private:
  int fd_ = -1;
  std::string reason_;
};

// Name of the lock file inside the data dir.
constexpr const char* kDataDirLockFile = "fuseclash.lock";

}  // namespace app
