// A script step that taps the centre of a named visible UI element: down in
// one frame, up in the next. Shared by "press" and "fight".
#pragma once
#include <memory>
#include <string>

#include "app/scenario.h"

namespace app {

// Step parsers call this; `whenMissing` is the failure text when no visible
// element has that name as the step starts.
std::unique_ptr<Step> MakePressStep(std::string name, std::string whenMissing);

}  // namespace app
