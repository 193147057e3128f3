// Bumped whenever a Canvas comes or goes, so lookups that cache which canvas
// an element lies in know when to search again.
#pragma once
#include <cstdint>

namespace eng::ui {

uint64_t CanvasGeneration();

}  // namespace eng::ui
