// A finger from one ally slot to another, through the battle camera: down on
// the first slot, moves over 0.3 s, up on the second (with `hold`, the finger
// stays down over the second until a later "up" step). The "drag_slot" script
// step and the bot player use it.
#pragma once
#include <memory>

#include "app/script/scenario.h"

namespace app {

std::unique_ptr<Step> MakeDragSlotStep(int from, int to, bool hold = false);

}  // namespace app
