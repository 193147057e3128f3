// Collider registry and the crowd separation step.
//
// Separation runs every fixed step over every solid body, so it reuses what
// a step cannot change: ancestors' matrices while gathering, and the world
// matrix of a parent that no body of the step sits on. Every value is worked
// out with the same operations in the same order as the Transform would, so
// the results are the same to the bit.
#include "engine/physics/internal/physics_world.h"

#include "engine/physics/rigidbody.h"

namespace eng {

namespace {
// Past this many distinct ancestors a linear lookup costs more than it saves.
constexpr size_t kMaxCachedLocals = 32;
}  // namespace

PhysicsWorld::PhysicsWorld() {
  colliders_.reserve(256);
  scratch_.reserve(64);
  locals_.reserve(kMaxCachedLocals);
  parents_.reserve(8);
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

// Transform::localToWorldMatrix with the ancestors' local matrices reused.
glm::mat4 PhysicsWorld::WorldMatrix(const Transform& t) {
  glm::mat4 m = t.localMatrix();
  for (const Transform* p = t.parent(); p; p = p->parent()) {
    const Local* hit = nullptr;
    for (const Local& l : locals_)
      if (l.t == p) {
        hit = &l;
        break;
      }
    if (!hit && locals_.size() < kMaxCachedLocals)
      hit = &locals_.emplace_back(Local{p, p->localMatrix()});
    m = (hit ? hit->m : p->localMatrix()) * m;
  }
  return m;
}

const PhysicsWorld::Parent& PhysicsWorld::ParentOf(const Transform* p) {
  for (const Parent& e : parents_)
    if (e.t == p) return e;
  bool still = true;
  for (const Transform* a = p; a && still; a = a->parent())
    for (const Body& b : scratch_)
      if (&b.body->transform() == a) {
        still = false;
        break;
      }
  glm::mat4 w = p->localToWorldMatrix();
  return parents_.emplace_back(Parent{p, w, glm::inverse(w), still});
}

void PhysicsWorld::Move(Rigidbody* rb, const glm::vec3& delta) {
  Transform& t = rb->transform();
  const Transform* p = t.parent();
  const Parent* parent = p ? &ParentOf(p) : nullptr;
  if (parent && parent->still) {
    // Transform::position and SetPosition, with the parent's matrices reused.
    glm::vec3 pos = glm::vec3(parent->world * glm::vec4(t.localPosition(), 1)) + delta;
    t.SetLocalPosition(glm::vec3(parent->inverse * glm::vec4(pos, 1)));
  } else {
    t.SetPosition(t.position() + delta);
  }
  // Every collider of that body moved with it.
  for (Body& b : scratch_)
    if (b.body == rb) b.center += delta;
}

void PhysicsWorld::Separate() {
  scratch_.clear();
  locals_.clear();
  parents_.clear();
  for (Collider* c : colliders_) {
    if (c->isTrigger) continue;
    Rigidbody* rb = c->attachedRigidbody();
    if (!rb || rb->isKinematic) continue;
    glm::vec3 center = c->worldCenterWith(WorldMatrix(c->transform()));
    scratch_.push_back({c, rb, center, c->horizontalRadius()});
  }
  const size_t n = scratch_.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      Body& a = scratch_[i];
      Body& b = scratch_[j];
      if (a.body == b.body) continue;
      glm::vec2 d(b.center.x - a.center.x, b.center.z - a.center.z);
      // Clearly apart (with room for rounding): no square root needed.
      float reach = a.radius + b.radius;
      if (glm::dot(d, d) > reach * reach * 1.0001f) continue;
      float dist = glm::length(d);
      float overlap = reach - dist;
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
