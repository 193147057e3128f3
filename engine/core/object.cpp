/*
 * Turns Euler angles and directions into rotations, and runs the scene tree of transforms, objects
 * and components. Only local position, rotation and scale are stored; world values are computed on
 * each call by walking up the parents, so a moved parent needs no update below it. An object
 * without a parent sits in the engine's root list instead of a child list, and reparenting or
 * reordering keeps the two in step. Changes of parent or active flag end in
 * UpdateActiveInHierarchy, which wakes, enables or disables components through the engine and then
 * goes down the children.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

// Rotation helpers ----------------------------------------------------------

glm::quat Euler(float x, float y, float z) {
  // Animation poses turn most parts about one axis: a zero angle's turn is
  // the identity, so its sine, cosine and product are left out.
  glm::quat q(1, 0, 0, 0);
  // Each later turn is multiplied on the right, so it acts on a vector before the earlier ones: z
  // first, then x, then y.
  if (y != 0) q = glm::angleAxis(glm::radians(y), glm::vec3(0, 1, 0));
  if (x != 0) q = q * glm::angleAxis(glm::radians(x), glm::vec3(1, 0, 0));
  if (z != 0) q = q * glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
  return q;
}

glm::quat Euler(const glm::vec3& d) {
  return Euler(d.x, d.y, d.z);
}

glm::vec3 ToEuler(const glm::quat& q) {
  // Inverse of Euler(): R = Ry * Rx * Rz.
  glm::mat3 m = glm::mat3_cast(q);
  // The third column is the rotated +z axis, (sin y cos x, -sin x, cos y cos x), so pitch comes
  // from its y part alone. Rounding can push that just past 1, where asin would give NaN, hence
  // the clamp.
  float sx = -m[2][1];
  sx = std::clamp(sx, -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  // Within about a quarter degree of straight up or down cos x nearly vanishes, and both atan2
  // calls would work on noise. Yaw and roll then turn about the same axis, so roll is set to 0 and
  // yaw carries the whole turn.
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float rad) {
    float d = glm::degrees(rad);
    d = std::fmod(d, 360.f);
    if (d < 0) d += 360.f;
    // A tiny negative angle such as -0.0001 becomes 359.9999 above; it is reported as 0 so that a
    // resting angle does not jump to a full turn.
    if (d >= 359.9995f) d = 0;
    return d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  float len = glm::length(forward);
  if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
  glm::vec3 f = forward / len;
  glm::vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Looking straight up or down: any right vector perpendicular to f.
    r = glm::cross(glm::vec3(0, 0, 1), f);
    // Reached when `forward` and `up` both lie along z, where the fallback cross product vanishes
    // too.
    if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
  }
  r = glm::normalize(r);
  glm::vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

// Transform -------------------------------------------------------------------

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Walks from the new parent up to its root; meeting this transform there would close a loop that
  // the upward walks never leave. A null parent skips the check.
  for (const Transform* p = parent; p; p = p->parent_)
    if (p == this) {
      LogError("engine", "'{}' cannot be parented under '{}', which is itself or below it",
               owner_->name(), parent->owner_->name());
      return;
    }
  // World placement must be read before relinking, since it is computed through the old parent.
  glm::vec3 wp = position();
  glm::quat wr = rotation();
  glm::vec3 ws = lossyScale();
  Engine* engine = owner_->engine_;
  if (parent_) {
    std::erase(parent_->children_, this);
  } else {
    std::erase(engine->roots_, owner_);
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
  } else {
    engine->roots_.push_back(owner_);
  }
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1);
    // Keep the sign: a mirrored parent has a negative scale.
    for (int i = 0; i < 3; ++i)
      if (std::abs(ps[i]) < 1e-6f) ps[i] = ps[i] < 0 ? -1e-6f : 1e-6f;
    // World scale 2 under a parent of scale 4 gives local scale 0.5; the tiny minimum above keeps
    // a zero parent scale from dividing by zero.
    localScale_ = ws / ps;
  }
  // By index: a handler may add components.
  for (size_t i = 0; i < owner_->components_.size(); ++i)
    owner_->components_[i]->OnTransformParentChanged();
  // Runs after the parent-changed hooks; a root counts as having an active parent.
  owner_->UpdateActiveInHierarchy(parent_ ? parent_->owner_->activeInHierarchy() : true);
}

// Takes the first child matching each part and never backtracks to a later one of the same name.
// An empty path returns this transform, and inactive children are found as well.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->owner_->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  auto& roots = owner_->engine_->roots_;
  auto it = std::find(roots.begin(), roots.end(), owner_);
  return static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    auto& v = parent_->children_;
    std::erase(v, this);
    // The index counts positions after removal: moving a to 2 in [a, b, c] leaves [b, c], then
    // gives [b, c, a].
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
  } else {
    auto& v = owner_->engine_->roots_;
    std::erase(v, owner_);
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, owner_);
  }
}

void Transform::SetAsLastSibling() {
  // Relies on the clamp in SetSiblingIndex to bring this down to the end of the list.
  SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
  SetSiblingIndex(0);
}

glm::mat4 Transform::localMatrix() const {
  // T * R * S built directly: rotation columns scaled, translation last.
  glm::mat4 m = glm::mat4_cast(localRotation_);
  m[0] *= localScale_.x;
  m[1] *= localScale_.y;
  m[2] *= localScale_.z;
  m[3] = glm::vec4(localPosition_, 1.f);
  return m;
}

glm::mat4 Transform::localToWorldMatrix() const {
  glm::mat4 m = localMatrix();
  // Parents multiply on the left, so a point passes through the nearest transform first and the
  // root last.
  for (Transform* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

glm::vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  return glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition_, 1));
}

glm::quat Transform::rotation() const {
  glm::quat q = localRotation_;
  for (Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return q;
}

glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = localScale_;
  // Multiplies per axis and ignores rotations, so it is only approximate when a rotated child sits
  // under an unevenly scaled parent.
  for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

void Transform::SetPosition(const glm::vec3& p) {
  if (!parent_) {
    localPosition_ = p;
    return;
  }
  localPosition_ = glm::vec3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(p, 1));
}

void Transform::SetRotation(const glm::quat& q) {
  if (!parent_) {
    localRotation_ = q;
    return;
  }
  // Normalizing keeps rounding errors from building up over repeated calls.
  localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& up) {
  SetRotation(LookRotation(worldTarget - position(), up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1));
}

// Component -------------------------------------------------------------------

Transform& Component::transform() const {
  return gameObject_->transform();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // While the object is inactive only the flag changes; UpdateActiveInHierarchy reads it on
  // activation.
  if (!gameObject_->activeInHierarchy() || gameObject_->isDestroyed()) return;
  Engine* e = gameObject_->engine_;
  if (enabled) {
    e->OnComponentEnabled(this);
  } else {
    e->OnComponentDisabled(this);
  }
}

// GameObject ------------------------------------------------------------------

GameObject::GameObject(Engine* engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Engine::current().CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* obj) {
  if (obj) obj->engine_->Destroy(obj);
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
  if (obj) obj->engine_->KeepAlive(obj);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The owner is set and the component listed before Awake, so Awake can use its object and find
  // itself there. On an inactive object Awake waits for the first activation.
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  if (activeInHierarchy_ && !destroyed_) {
    raw->awoken_ = true;
    raw->Awake();
    // Checked again because Awake may have disabled the component or deactivated the object.
    if (raw->enabled_ && activeInHierarchy_) engine_->OnComponentEnabled(raw);
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateActiveInHierarchy(
      transform_.parent() ? transform_.parent()->gameObject().activeInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // An unchanged state ends the descent, as the children depend on nothing else from above.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      // A component added by a hook during this loop was already enabled by Attach; enabledCalled_
      // stops a second OnEnable when the loop reaches it.
      if (c->enabled_ && activeInHierarchy_ && !c->enabledCalled_) engine_->OnComponentEnabled(c);
    }
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->enabledCalled_) engine_->OnComponentDisabled(c);
    }
    engine_->routines().StopAllOnObject(this);
  }
  // Passes the member, not `now`, because a hook above may have switched the object again.
  for (size_t i = 0; i < transform_.children_.size(); ++i)
    transform_.children_[i]->owner_->UpdateActiveInHierarchy(activeInHierarchy_);
}

bool GameObject::SendMessage(std::string_view name) {
  bool handled = false;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    // Does not stop at the first taker: every enabled component gets the message, even on an
    // inactive object.
    if (c->enabled_ && c->OnMessage(name)) handled = true;
  }
  return handled;
}

}  // namespace eng
