// A script step that taps the centre of a named visible UI element, or a
// screen point: down in one frame, up in the next. Shared by "press",
// "fight", "tap" and the bot player.
#pragma once
#include <memory>
#include <string>

#include "app/script/scenario.h"
#include "engine/core/object.h"

namespace app {

// Step parsers call this; `whenMissing` is the failure text when no visible
// element has that name as the step starts.
std::unique_ptr<Step> MakePressStep(std::string name, std::string whenMissing);

// The same tap on one given element (when several share a name, e.g. the
// claim buttons of two popups); fails with `whenMissing` when it is gone or
// not on screen as the step starts.
std::unique_ptr<Step> MakePressStep(eng::Ref<eng::GameObject> target, std::string whenMissing);

// The same tap at a point from the screen's top-left, placed as the step
// starts (the screen size is known once running).
std::unique_ptr<Step> MakeTapStep(glm::vec2 topLeft);

}  // namespace app
