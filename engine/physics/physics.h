// Physics queries on the current engine's colliders.
#pragma once
#include <limits>

#include "engine/core/ray.h"
#include "engine/physics/collider.h"

namespace eng {

class Physics {
 public:
  static constexpr int kAllLayers = -1;
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Game code (picking, aiming): the nearest active, enabled collider on a
  // layer in `layerMask` that the ray enters within maxDistance (may be
  // kInfinity). Triggers are hit unless hitTriggers is false. The direction
  // need not be unit length; a zero direction hits nothing.
  static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit,
                      bool hitTriggers = true);
  static bool Raycast(const Ray& ray, RaycastHit& hit) {
    return Raycast(ray, kInfinity, kDefaultRaycastLayers, hit);
  }
};

}  // namespace eng
