// Collider registry and the crowd separation step.
#include "engine/physics/physics_world.h"

#include "engine/physics/rigidbody.h"

namespace eng {

PhysicsWorld::PhysicsWorld() {
  colliders_.reserve(256);
  scratch_.reserve(64);
}

PhysicsWorld& PhysicsWorld::Get() {
  Engine& e = Engine::current();
  PhysicsWorld& w = e.Service<PhysicsWorld>();
  if (w.systemId_ == 0) w.systemId_ = e.AddSystem(Phase::FixedPhysics, [&w] { w.Separate(); });
  return w;
}

void PhysicsWorld::Add(Collider* c) {
  if (c->slot_ >= 0) return;
  c->slot_ = static_cast<int>(colliders_.size());
  colliders_.push_back(c);
}

void PhysicsWorld::Remove(Collider* c) {
  if (c->slot_ < 0) return;
  Collider* last = colliders_.back();
  colliders_[c->slot_] = last;
  last->slot_ = c->slot_;
  colliders_.pop_back();
  c->slot_ = -1;
}

void PhysicsWorld::Move(Rigidbody* rb, const glm::vec3& delta) {
  Transform& t = rb->transform();
  t.SetPosition(t.position() + delta);
  // Every collider of that body moved with it.
  for (Body& b : scratch_)
    if (b.body == rb) b.center += delta;
}

void PhysicsWorld::Separate() {
  scratch_.clear();
  for (Collider* c : colliders_) {
    if (c->isTrigger) continue;
    Rigidbody* rb = c->attachedRigidbody();
    if (!rb || rb->isKinematic) continue;
    scratch_.push_back({c, rb, c->worldCenter(), c->horizontalRadius()});
  }
  const size_t n = scratch_.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      Body& a = scratch_[i];
      Body& b = scratch_[j];
      if (a.body == b.body) continue;
      glm::vec2 d(b.center.x - a.center.x, b.center.z - a.center.z);
      float dist = glm::length(d);
      float overlap = a.radius + b.radius - dist;
      if (overlap <= 1e-6f) continue;
      // Bodies on the same spot part along x; the choice only has to be stable.
      glm::vec2 dir = dist > 1e-6f ? d / dist : glm::vec2(1, 0);
      glm::vec3 half(dir.x * overlap * 0.5f, 0, dir.y * overlap * 0.5f);
      Rigidbody* ra = a.body;
      Rigidbody* rb = b.body;
      Move(ra, -half);
      Move(rb, half);
    }
}

}  // namespace eng
