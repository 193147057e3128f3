// RectMask2D: clips the drawing and the pointer hits of its descendants to
// its own rect (axis-aligned in screen pixels). ScrollRect adds one to its
// viewport.
#pragma once
#include "engine/core/object.h"

namespace eng::ui {

class RectMask2D : public Component {};

}  // namespace eng::ui
