// The game's run: start-up, the headless or windowed frame loop, shut-down.
#pragma once
#include <memory>
#include <optional>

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

// How a run ends after its last flush: TearDown destroys every object (a
// leak check needs it; a caller that runs again in the same process too);
// Quick leaves them to the process's end, as a player's exit does.
enum class ExitMode { TearDown, Quick };

// main() calls this with the parsed command line; returns the exit code.
int Run(const Options& options, ExitMode mode = ExitMode::TearDown);

// The same run a frame at a time, for a host whose platform calls each frame
// (a browser): StartRun (null, with the exit code, when the run cannot
// start), RunFrame until it gives the exit code, then FinishRun.
struct RunningGame;
struct RunningGameDelete {
  void operator()(RunningGame* run) const;
};
using RunningGamePtr = std::unique_ptr<RunningGame, RunningGameDelete>;
RunningGamePtr StartRun(const Options& options, int& exitCode);
std::optional<int> RunFrame(RunningGame& run);
int FinishRun(RunningGamePtr run, int exitCode, ExitMode mode = ExitMode::TearDown);
// --list-notifications: prints the schedule kept in the data dir; returns the exit code.
int ListNotifications(const Options& options);

}  // namespace app
