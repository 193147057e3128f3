// What a replay needs of a run's start: the header a recording begins with,
// and the options a replay runs with (its own fresh data dir, the recorded
// seed, screen and ads).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/replay/replay.h"
#include "engine/json/json.h"

namespace app {

// Main thread, once the start state is in place (preferences, clock).
eng::Json RecordHeader(const Options& o, const std::string& scene, uint64_t seed);
// <data dir>/reports, or empty when progress is not kept on disk.
std::string ReportsDir(const std::string& prefsPath);
// Loads --replay, checks its version and turns `o` into the recorded run's
// options; nullptr with the line that says why.
std::unique_ptr<ReplayPlayer> PrepareReplay(Options& o, std::string& error);

}  // namespace app
