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

glm::vec3 AllyGridCenter() {
  return (AllySlotPosition(0) + AllySlotPosition(kSlotCount - 1)) * 0.5f;
}

glm::vec2 AllyGridSize() {
  int rows = kSlotCount / kSlotColumns;
  return {kSlotColumns * kSlotSpacingX, rows * kSlotSpacingZ};
}

}  // namespace content
