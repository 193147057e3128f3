// Atomic file replacement with POSIX calls: stdio and streams hide short
// writes and close errors, which is how a full disk empties a file.
#include "engine/app/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace eng {
namespace {

std::string Why(const char* step, const std::string& path) {
  return std::string(step) + " '" + path + "': " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error) {
  const std::string tmp = path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Why("cannot create", tmp);
    return false;
  }
  bool ok = WriteAll(fd, text);
  if (!ok) error = Why("cannot write", tmp);
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = Why("cannot sync", tmp);
  }
  // Some file systems report a failed write only at close.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = Why("cannot close", tmp);
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    error = Why("cannot replace", path);
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  std::string dir = std::filesystem::path(path).parent_path().string();
  if (dir.empty()) dir = ".";
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace eng
