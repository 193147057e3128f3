// The play field: scenery under one MeshCombine object, the slot anchors of
// both sides, the pick surface on layer 8, the ally grid visual, the slot
// highlight and the pick marker.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/object.h"

namespace eng {
class BoxCollider;
}

namespace content {

// Where the highlight waits while no unit is dragged.
inline constexpr glm::vec3 kOutOfSight{1000.f, 1000.f, 1000.f};

struct Field {
  eng::GameObject* environment = nullptr;  // scenery, combined at scene start
  eng::Transform* ground = nullptr;        // the camera rig's framing point
  std::vector<eng::Transform*> allyPos;    // 15 anchors
  std::vector<eng::Transform*> enemyPos;   // 15 anchors
  eng::BoxCollider* pickSurface = nullptr;
  eng::GameObject* grid = nullptr;
  eng::Transform* pointSelect = nullptr;
  eng::Transform* cube = nullptr;
};

// The play scene calls this once while building.
Field BuildField();

}  // namespace content
