// Double fork + exec with an argument vector: no shell ever sees the
// arguments, and a close-on-exec pipe tells whether the exec succeeded.
#include "engine/app/internal/process_launch.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

namespace eng {

bool LaunchDetached(const std::vector<std::string>& args, std::string& error) {
  if (args.empty()) {
    error = "no program";
    return false;
  }
  // Everything the children need is built before fork: they only make
  // async-signal-safe calls.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    error = strerror(errno);
    return false;
  }
  pid_t child = fork();
  if (child < 0) {
    error = strerror(errno);
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (child == 0) {
    close(fds[0]);
    pid_t grandchild = fork();
    if (grandchild == 0) {
      setsid();
      int devnull = open("/dev/null", O_RDONLY);
      if (devnull >= 0) {
        dup2(devnull, STDIN_FILENO);
        close(devnull);
      }
      execvp(argv[0], argv.data());
      int e = errno;
      (void)!write(fds[1], &e, sizeof e);
      _exit(127);
    }
    if (grandchild < 0) {
      int e = errno;
      (void)!write(fds[1], &e, sizeof e);
    }
    _exit(0);
  }
  close(fds[1]);
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  // EOF once the exec closed the pipe; an errno if it failed.
  int e = 0;
  ssize_t n;
  while ((n = read(fds[0], &e, sizeof e)) < 0 && errno == EINTR) {
  }
  close(fds[0]);
  if (n == static_cast<ssize_t>(sizeof e)) {
    error = strerror(e);
    return false;
  }
  return true;
}

}  // namespace eng
