// flock on <data dir>/fuseclash.lock; the holder's pid is written in it so a
// refused start can say which game holds the directory.
#include "app/data_dir_lock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace app {

namespace {

std::string ReadHolder(int fd) {
  char buf[32] = {};
  ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
  std::string pid(buf, n > 0 ? static_cast<size_t>(n) : 0);
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
  return pid.find_first_not_of("0123456789") == std::string::npos ? pid : std::string();
}

}  // namespace

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) close(fd_);  // closing drops the flock
}

DataDirLock::Result DataDirLock::Acquire(const std::string& dir) {
  const std::string path = (std::filesystem::path(dir) / kDataDirLockFile).string();
  // CLOEXEC: a launched helper process must not inherit the lock.
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    reason_ = fmt::format("cannot create '{}' ({})", path, std::strerror(errno));
    return Result::NoLock;
  }
  int rc;
  do {
    rc = flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int err = errno;
    if (err == EWOULDBLOCK) {
      const std::string holder = ReadHolder(fd);
      close(fd);
      reason_ =
          holder.empty() ? "another running game" : "another running game (pid " + holder + ")";
      return Result::InUse;
    }
    close(fd);
    reason_ = fmt::format("cannot lock '{}' ({})", path, std::strerror(err));
    return Result::NoLock;
  }
  fd_ = fd;
  const std::string pid = fmt::format("{}\n", getpid());
  const bool wrote = ftruncate(fd_, 0) == 0 &&
                     pwrite(fd_, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
  (void)wrote;  // the lock holds without the pid; only a refusal line gets vaguer
  return Result::Locked;
}

}  // namespace app
