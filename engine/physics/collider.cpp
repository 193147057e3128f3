// Collider registration and the attached body lookup.
#include "engine/physics/collider.h"

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace eng {

Rigidbody* Collider::attachedRigidbody() const {
  for (Transform* t = &transform(); t; t = t->parent()) {
    // Plain loop over components: this runs every fixed step and must not allocate.
    for (auto& c : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
  }
  return nullptr;
}

void Collider::OnEnable() {
  PhysicsWorld::Get().Add(this);
}

void Collider::OnDisable() {
  // The world may already be gone while the engine shuts down.
  if (!Engine::exists()) return;
  if (auto* w = Engine::current().FindService<PhysicsWorld>()) w->Remove(this);
}

}  // namespace eng
