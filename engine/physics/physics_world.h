// Per-engine physics state: the enabled colliders and the crowd separation
// run in the FixedPhysics phase. Internal to the physics module.
#pragma once
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"

namespace eng {

class PhysicsWorld : public Service {
 public:
  PhysicsWorld();

  // The current engine's world, hooking the FixedPhysics phase on first use.
  static PhysicsWorld& Get();

  void Add(Collider* c);
  void Remove(Collider* c);
  const std::vector<Collider*>& colliders() const { return colliders_; }

  // One fixed step: pushes overlapping solid bodies apart in x and z.
  void Separate();

 private:
  struct Body {
    Collider* collider;
    Rigidbody* body;
    glm::vec3 center;
    float radius;
  };
  void Move(Rigidbody* rb, const glm::vec3& delta);

  std::vector<Collider*> colliders_;
  std::vector<Body> scratch_;  // reused every step, so warm steps do not allocate
  int systemId_ = 0;
};

}  // namespace eng
