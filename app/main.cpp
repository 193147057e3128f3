// fuseclash: parses the command line and hands over to the runner.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/runner.h"

namespace {
#ifdef FC_EXIT_TEARDOWN
constexpr app::ExitMode kExitMode = app::ExitMode::TearDown;
#else
constexpr app::ExitMode kExitMode = app::ExitMode::Quick;
#endif

// Started with stdin, stdout or stderr closed, the next file opened (the data
// dir's lock) would take its number and collect what is written there.
void ReserveStandardFds() {
  for (int fd = 0; fd <= 2; ++fd)
    if (fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
      const int null = open("/dev/null", O_RDWR);
      if (null >= 0 && null != fd) {
        dup2(null, fd);
        close(null);
      }
    }
}
}  // namespace

int main(int argc, char** argv) {
  ReserveStandardFds();
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "fuseclash: %s\n", parsed.error.c_str());
    return app::kExitUsage;
  }
  if (parsed.options.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return app::kExitOk;
  }
  if (parsed.options.listNotifications) return app::ListNotifications(parsed.options);
  return app::Run(parsed.options, kExitMode);
}
