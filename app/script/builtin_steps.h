// The step kinds every script can use; registered by the scenario registry.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "app/script/scenario.h"

namespace app {

using StepKinds = std::vector<std::pair<std::string, StepParser>>;

// wait, frames, advance_clock, dump, quit, screenshot.
StepKinds ControlSteps();
// down, move, up, tap, drag, press.
StepKinds InputSteps();
// Both lists; the registry reads it once on first use.
StepKinds BuiltinSteps();

}  // namespace app
