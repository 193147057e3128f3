// The --script file: opened without blocking, checked, then read whole.
#include "app/script/script_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

namespace {

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

bool ReadScriptFile(const std::string& path, std::string& out, std::string& error) {
  // O_NONBLOCK: opening a pipe with no writer must not hang the start.
  Fd f{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (f.fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (fstat(f.fd, &st) != 0) {
    error = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? "is a directory, not a file" : "is not a regular file";
    return false;
  }
  if (static_cast<uint64_t>(st.st_size) > kMaxScriptBytes) {
    error = fmt::format("is {} bytes; a script may hold at most {} MB", st.st_size,
                        kMaxScriptBytes >> 20);
    return false;
  }
  std::string text;
  text.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  // The file may change under us: never read past the size checked above.
  while (got < text.size()) {
    ssize_t n = read(f.fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  text.resize(got);
  out = std::move(text);
  return true;
}

}  // namespace app
