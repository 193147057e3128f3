// fuseclash: parses the command line and hands over to the runner.
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/runner.h"

int main(int argc, char** argv) {
  // Drops argv[0], the program's own name.
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "fuseclash: %s\n", parsed.error.c_str());
    return app::kExitUsage;
  }
  // Help is tested before the notification list, so it wins when both are given; either one
  // returns without starting the runner.
  if (parsed.options.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return app::kExitOk;
  }
  if (parsed.options.listNotifications) return app::ListNotifications(parsed.options);
  return app::Run(parsed.options);
}
