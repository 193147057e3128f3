// DropMoney: the coin label's place on screen, rise and fade, then back to
// its pool.
#include "game/battle/drop_money.h"

#include <algorithm>
#include <array>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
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

float DropMoney::alpha() const {
  return money ? money->color.a : 0.f;
}

glm::vec2 DropMoney::HalfSize() const {
  if (!money) return glm::vec2(0);
  // A bold digit or "$" is about 0.6 of the font's size wide; best fit keeps
  // the text inside the label's rect.
  size_t chars = 0;
  for (unsigned char c : money->text) chars += (c & 0xC0) != 0x80;
  const glm::vec2 rect = eng::ui::RectOf(&gameObject())->sizeDelta();
  const float font = static_cast<float>(money->fontSize), pad = 2.f * money->outlineWidth;
  const glm::vec2 size(std::min(rect.x, 0.6f * font * static_cast<float>(chars) + pad),
                       std::min(rect.y, font + pad));
  // The canvas's scale turns canvas units into field units.
  const eng::Transform* parent = transform().parent();
  return size * 0.5f * (parent ? parent->lossyScale().x : 1.f);
}

std::optional<eng::Rect> DropMoney::ScreenBox(const glm::vec3& at) const {
  const eng::Camera* cam = eng::Camera::main();
  if (!cam || !money) return std::nullopt;
  // The label faces the camera.
  const glm::vec2 half = HalfSize();
  const glm::vec3 right = cam->transform().right() * half.x, up = cam->transform().up() * half.y;
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const glm::vec3& corner :
       {at - right - up, at + right - up, at - right + up, at + right + up}) {
    const glm::vec3 s = cam->WorldToScreenPoint(corner);
    if (s.z <= 0) return std::nullopt;
    lo = glm::min(lo, glm::vec2(s));
    hi = glm::max(hi, glm::vec2(s));
  }
  return eng::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

DropMoney* DropMoney::InTheWay(const glm::vec3& at) const {
  const eng::Transform* parent = transform().parent();
  const std::optional<eng::Rect> mine = ScreenBox(at);
  if (!parent || !mine) return nullptr;
  for (const eng::Transform* t : parent->children()) {
    if (t == &transform() || !t->gameObject().activeSelf()) continue;
    auto* other = t->gameObject().GetComponent<DropMoney>();
    if (!other || other->lane_ < 0) continue;
    const std::optional<eng::Rect> box = other->ScreenBox(other->field_);
    if (!box) continue;
    if (std::min(mine->x + mine->width, box->x + box->width) > std::max(mine->x, box->x) &&
        std::min(mine->y + mine->height, box->y + box->height) > std::max(mine->y, box->y))
      return other;
  }
  return nullptr;
}

bool DropMoney::Settle() {
  const eng::Camera* cam = eng::Camera::main();
  const glm::vec3 up = cam ? cam->transform().up() : glm::vec3(0, 1, 0);
  glm::vec3 at = start_;
  // The labels it stands over; no allocation in a fight frame.
  constexpr int kMostLanes = 8;
  const int most = std::clamp(lanes, 1, kMostLanes);
  std::array<const DropMoney*, kMostLanes> passed{};
  int count = 0;
  DropMoney* youngest = nullptr;
  // A few tries per label: a step over one in perspective can fall short.
  for (int tries = 0; tries < 3 * most; ++tries) {
    DropMoney* other = InTheWay(at);
    if (!other) {
      lane_ = count;
      start_ = at;
      return true;
    }
    if (!youngest || other->age_ < youngest->age_) youngest = other;
    if (std::find(passed.begin(), passed.begin() + count, other) == passed.begin() + count) {
      if (count + 1 >= most) break;
      passed[count++] = other;
    }
    // Just over it on screen: both rise alike, so it stays clear.
    const std::optional<eng::Rect> mine = ScreenBox(at), box = other->ScreenBox(other->field_);
    const float perUnit = mine && HalfSize().y > 0 ? mine->height / (2.f * HalfSize().y) : 0.f;
    if (!box || perUnit <= 0) break;
    const float px = box->y + box->height - mine->y;
    at += up * (std::max(px / perUnit, 0.f) + laneGap);
  }
  if (youngest) youngest->SetAmount(youngest->amount_ + amount_);
  return false;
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
  if (!Settle()) {
    eng::Pool().Return(&gameObject());
    co_return;
  }
  const glm::vec3 base = start_;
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
