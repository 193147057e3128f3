// Ray casts over the current engine's colliders.
#include "engine/physics/physics.h"

#include <cmath>

#include "engine/physics/internal/physics_world.h"

namespace eng {

// Scans the registered colliders one by one, shrinking the search distance to the nearest hit so
// far.
bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit,
                      bool hitTriggers) {
  hit = RaycastHit{};
  float len = glm::length(ray.direction);
  // The negated comparisons also turn away a NaN length or maxDistance.
  if (!(len > 1e-12f) || !std::isfinite(len) || !(maxDistance >= 0)) return false;
  Ray unit{ray.origin, ray.direction / len};
  const unsigned mask = static_cast<unsigned>(layerMask);
  bool found = false;
  float best = maxDistance;
  RaycastHit h;
  for (Collider* c : PhysicsWorld::Get().colliders()) {
    int layer = c->layer();
    if (layer < 0 || layer > 31 || !((mask >> layer) & 1u)) continue;
    if (c->isTrigger && !hitTriggers) continue;
    if (!c->IntersectRay(unit, best, h)) continue;
    // Shapes accept a hit exactly at `best`, so on a tie the collider earlier in the list stays;
    // testing `found` lets a first hit exactly at maxDistance count.
    if (found && h.distance >= best) continue;
    found = true;
    best = h.distance;
    hit = h;
  }
  return found;
}

}  // namespace eng
