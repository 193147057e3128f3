// DropMoney: the coin label's lane, rise and fade, then back to its pool.
#include "game/battle/drop_money.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/progress/util.h"

void DropMoney::OnEnable() {
  // Hidden until its lane is known: the spawner places it after this.
  if (money) money->color.a = 0.f;
  lane_ = -1;
  age_ = 0;
  eng::StartRoutine(this, CRise());
}

void DropMoney::OnDisable() {
  lane_ = -1;
}

// The lowest lane no young label close by holds; when all are held, the one
// of the oldest holder, so a long burst cycles instead of piling up.
int DropMoney::FreeLane() const {
  const eng::Transform* parent = transform().parent();
  if (!parent || lanes <= 1) return 0;
  unsigned held = 0;
  int oldestLane = 0;
  float oldestAge = -1;
  for (const eng::Transform* t : parent->children()) {
    if (t == &transform() || !t->gameObject().activeSelf()) continue;
    const auto* other = t->gameObject().GetComponent<DropMoney>();
    if (!other || other->lane_ < 0 || other->age_ > duration * 0.6f) continue;
    if (glm::distance(other->start_, start_) > laneRadius) continue;
    held |= 1u << std::min(other->lane_, 31);
    if (other->age_ > oldestAge) {
      oldestAge = other->age_;
      oldestLane = other->lane_;
    }
  }
  for (int i = 0; i < std::min(lanes, 32); ++i)
    if (!(held & (1u << i))) return i;
  return oldestLane;
}

void DropMoney::SetAmount(float amount) {
  amount_ = amount;
  if (!money) return;
  money->text = "$";
  money->text += Util::ConvertNumber(amount);
}

DropMoney* DropMoney::Joinable(const eng::Transform& parent, const glm::vec3& fieldPos) {
  DropMoney* best = nullptr;
  for (const eng::Transform* t : parent.children()) {
    if (!t->gameObject().activeSelf()) continue;
    auto* d = t->gameObject().GetComponent<DropMoney>();
    // Placed (lane known) and still young, near the hit.
    if (!d || d->lane_ < 0 || d->age_ > d->joinSeconds) continue;
    if (glm::distance(d->start_, fieldPos) > d->laneRadius) continue;
    if (!best || d->age_ < best->age_) best = d;
  }
  return best;
}

void DropMoney::Place(const glm::vec3& field) {
  field_ = field;
  glm::vec3 drawn = field;
  float scale = 1.f;
  if (const eng::Camera* cam = eng::Camera::main()) {
    const glm::vec3 eye = cam->transform().position();
    const float dist = glm::distance(field, eye);
    // Along the line of sight the label keeps its place on screen; scaled
    // by the same ratio it keeps its size.
    if (dist > drawDistance && drawDistance > 0) {
      scale = drawDistance / dist;
      drawn = eye + (field - eye) * scale;
    }
  }
  transform().SetPosition(drawn);
  transform().SetLocalScale(glm::vec3(scale));
}

eng::Routine DropMoney::CRise() {
  // The spawner places and parents the label after the pool activates it,
  // so the start point is read one frame later.
  co_await eng::next_frame();
  start_ = transform().position();
  lane_ = FreeLane();
  glm::vec3 side(1, 0, 0);
  if (const eng::Camera* cam = eng::Camera::main()) side = cam->transform().right();
  const float sideways = lane_ == 0 ? 0.f : (lane_ % 2 ? 0.35f : -0.35f);
  const glm::vec3 base =
      start_ + glm::vec3(0, laneStep * static_cast<float>(lane_), 0) + side * sideways;
  const float life = std::max(duration, 0.01f);
  while (age_ < life) {
    age_ += eng::Time().deltaTime;
    const float k = std::min(age_ / life, 1.f);
    Place(base + glm::vec3(0, riseHeight * k, 0));
    // Fully visible for the first half, then fades out.
    if (money) money->color.a = k < 0.5f ? 1.f : 1.f - (k - 0.5f) * 2.f;
    co_await eng::next_frame();
  }
  eng::Pool().Return(&gameObject());
}
