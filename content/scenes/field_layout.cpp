// Slot anchor positions of both sides.
#include "content/scenes/field_layout.h"

#include <algorithm>

namespace content {

glm::vec3 AllySlotPosition(int i) {
  i = std::clamp(i, 0, kSlotCount - 1);
  int row = i / kSlotColumns, col = i % kSlotColumns;
  float x = (col - (kSlotColumns - 1) * 0.5f) * kSlotSpacingX;
  return {x, 0.f, -(kFrontRowZ + row * kSlotSpacingZ)};
}

glm::vec3 EnemySlotPosition(int i) {
  glm::vec3 p = AllySlotPosition(i);
  return {p.x, p.y, -p.z};
}

}  // namespace content
