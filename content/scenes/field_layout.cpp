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

std::vector<glm::vec3> FieldFramePoints() {
  // The corner slots of both sides span the field.
  const glm::vec3 a = AllySlotPosition(kSlotCount - kSlotColumns);
  const glm::vec3 b = EnemySlotPosition(kSlotCount - 1);
  std::vector<glm::vec3> out;
  for (float x : {a.x - kFrameReach, b.x + kFrameReach})
    for (float z : {a.z - kFrameReach, b.z + kFrameReach})
      for (float y : {0.f, kFrameHeight}) out.push_back({x, y, z});
  return out;
}

}  // namespace content
