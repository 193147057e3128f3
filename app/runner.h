// The game's run: start-up, the headless or windowed frame loop, shut-down.
#pragma once
#include "app/command_line.h"

namespace app {

// Exit codes of a run (also printed by --help).
// A game already running on the data dir also exits 1: nothing could start.
enum ExitCode {
  kExitOk = 0,
  kExitNoWindow = 1,
  kExitDataDirInUse = 1,
  kExitUsage = 2,
  kExitStepFailed = 3
};

// main() calls this with the parsed command line; returns the exit code.
int Run(const Options& options);
// --list-notifications: prints the schedule kept in the data dir; returns the exit code.
int ListNotifications(const Options& options);

}  // namespace app
