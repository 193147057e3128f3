// Per-engine physics state: the enabled colliders and the crowd separation
// run in the FixedPhysics phase. Internal to the physics module.
#pragma once
#include <glm/glm.hpp>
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
  // Local matrix of an ancestor, worked out once per step while gathering.
  struct Local {
    const Transform* t;
    glm::mat4 m;
  };
  // World matrix of a moved body's parent and its inverse; `still` when no
  // body sits on its chain, so moving bodies cannot change it this step.
  struct Parent {
    const Transform* t;
    glm::mat4 world, inverse;
    bool still;
  };
  glm::mat4 WorldMatrix(const Transform& t);
  const Parent& ParentOf(const Transform* p);
  void Move(Rigidbody* rb, const glm::vec3& delta);

  std::vector<Collider*> colliders_;
  // Reused every step, so warm steps do not allocate.
  std::vector<Body> scratch_;
  std::vector<Local> locals_;
  std::vector<Parent> parents_;
  int systemId_ = 0;
};

}  // namespace eng
