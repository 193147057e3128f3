// Collider: the shape a ray can hit and a crowd body can push with. Shapes
// derive from it; while active and enabled a collider is in the engine's
// physics world. Its collision layer is its object's layer.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/core/ray.h"

namespace eng {

class Collider;
class Rigidbody;

// Result of a ray cast.
struct RaycastHit {
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};
  float distance = 0;
  Collider* collider = nullptr;
};

class Collider : public Component {
 public:
  // Triggers are hit by rays but never pushed apart.
  bool isTrigger = false;

  int layer() const { return gameObject().layer(); }
  // The Rigidbody on this object or its nearest ancestor that has one
  // (active and enabled), or nullptr.
  Rigidbody* attachedRigidbody() const;

  // Physics queries: `ray.direction` is unit length. True when the ray enters
  // the shape within maxDistance; a ray starting inside the shape misses it.
  virtual bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
  // Crowd separation: the shape as a vertical circle in the ground plane.
  virtual glm::vec3 worldCenter() const = 0;
  virtual float horizontalRadius() const = 0;
  // worldCenter() given this object's localToWorldMatrix(), which the
  // separation step works out once per step; same result.
  virtual glm::vec3 worldCenterWith(const glm::mat4& localToWorld) const {
    (void)localToWorld;
    return worldCenter();
  }

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  int slot_ = -1;  // index in the physics world's list, -1 when absent
  // The last body lookup and the transforms it walked (self first), valid
  // while no body changed (Rigidbody::generation) and the walk is the same.
  static constexpr int kBodyChain = 4;
  mutable uint64_t bodyGen_ = 0;
  mutable Rigidbody* body_ = nullptr;
  mutable const Transform* bodyChain_[kBodyChain] = {};
  mutable int bodyChainLen_ = 0;
};

}  // namespace eng
