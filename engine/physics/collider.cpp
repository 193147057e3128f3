// Collider registration and the attached body lookup.
#include "engine/physics/collider.h"

#include "engine/physics/internal/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace eng {

Rigidbody* Collider::attachedRigidbody() const {
  // Asked for every collider every fixed step: reuse the last answer while no
  // body came, went or switched and the walk up would pass the same objects.
  const uint64_t gen = Rigidbody::generation();
  if (bodyGen_ == gen) {
    const Transform* t = &transform();
    int i = 0;
    while (i < bodyChainLen_ && t == bodyChain_[i]) t = t->parent(), ++i;
    // Without a body the walk went to the root, so the root must not have moved.
    if (i == bodyChainLen_ && (body_ || !t)) return body_;
  }
  Rigidbody* found = nullptr;
  int len = 0;
  bool cacheable = true;
  for (Transform* t = &transform(); t && !found; t = t->parent()) {
    if (len < kBodyChain)
      bodyChain_[len++] = t;
    else
      cacheable = false;
    // Plain loop over components: this runs every fixed step and must not allocate.
    for (auto& c : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled()) {
        found = rb;
        break;
      }
  }
  body_ = found;
  bodyChainLen_ = len;
  bodyGen_ = cacheable ? gen : 0;
  return found;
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
