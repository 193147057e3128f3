// Scroll view dragging, clamping, inertia and normalized positions.
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_system.h"

namespace eng::ui {

namespace {
// Turns pointer drags, leftover velocity and normalized values into anchored positions for the
// content. Bounds measures view and content in the viewport's local units, ClampOffset works out
// the shift that keeps the view covered, and SetContentPosition applies a position and raises
// onValueChanged. OnDrag does nothing until OnBeginDrag has succeeded. Tick samples the speed
// while a drag lasts, then spends it as inertia, and clamps even when the content is at rest.
constexpr float kEps = 0.001f;

glm::vec2 Min(const Rect& r) {
  return {r.x, r.y};
}
glm::vec2 Max(const Rect& r) {
  return {r.x + r.width, r.y + r.height};
}
glm::vec2 Size(const Rect& r) {
  return {r.width, r.height};
}
}  // namespace

void ScrollRect::Awake() {
  RectTransform::Of(&gameObject());
}

void ScrollRect::OnEnable() {
  UiSystem::Get().Register(this);
  if (RectTransform* v = viewport(); v && !v->gameObject().GetComponent<RectMask2D>())
    v->gameObject().AddComponent<RectMask2D>();
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity = glm::vec2(0);
  UiSystem::Get().Unregister(this);
}

RectTransform* ScrollRect::viewport() {
  if (RectTransform* v = viewport_.get()) return v;
  // With no viewport set, the scroll view's own rect serves as one.
  return RectTransform::Of(&gameObject());
}

void ScrollRect::SetViewport(RectTransform* rt) {
  viewport_ = rt;
  if (rt && !rt->gameObject().GetComponent<RectMask2D>())
    rt->gameObject().AddComponent<RectMask2D>();
}

bool ScrollRect::Bounds(Rect& view, Rect& cb) {
  RectTransform* c = content.get();
  RectTransform* v = viewport();
  if (!c || !v) return false;
  v->SyncChain();
  view = v->rect();
  glm::vec3 corners[4];
  c->GetWorldCorners(corners);
  glm::mat4 toView = v->transform().worldToLocalMatrix();
  glm::vec2 lo(1e30f), hi(-1e30f);
  // Rotation or scale between content and viewport can make any corner the outermost, so all four
  // go into the box.
  for (auto& w : corners) {
    glm::vec2 p(toView * glm::vec4(w, 1));
    lo = glm::min(lo, p), hi = glm::max(hi, p);
  }
  glm::vec2 size = hi - lo, center = (lo + hi) * 0.5f;
  // Content smaller than the view counts as view-sized, placed by its pivot.
  glm::vec2 excess = Size(view) - size;
  glm::vec2 pivot = c->pivot();
  for (int i = 0; i < 2; ++i)
    if (excess[i] > 0) {
      // View 100 wide, content 60, pivot 0: the excess of 40 moves the centre by +20, so the
      // widened box keeps the content's left edge. Pivot 1 moves it by -20 and keeps the right
      // edge.
      center[i] -= excess[i] * (pivot[i] - 0.5f);
      size[i] = Size(view)[i];
    }
  cb = {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
  return true;
}

glm::vec2 ScrollRect::ClampOffset(const Rect& view, const Rect& cb, glm::vec2 delta) const {
  glm::vec2 offset(0);
  const bool axes[2] = {horizontal, vertical};
  for (int i = 0; i < 2; ++i) {
    if (!axes[i]) continue;
    float lo = Min(cb)[i] + delta[i], hi = Max(cb)[i] + delta[i];
    // View 0..100 with content moved to 10..250 gives minOffset -10, closing the gap at the low
    // side. Content at -200..80 gives maxOffset 20, closing the one at the high side.
    float minOffset = Min(view)[i] - lo, maxOffset = Max(view)[i] - hi;
    if (minOffset < -kEps)
      offset[i] = minOffset;
    else if (maxOffset > kEps)
      offset[i] = maxOffset;
  }
  return offset;
}

bool ScrollRect::ScreenToContentParent(glm::vec2 screen, glm::vec2& out) {
  RectTransform* c = content.get();
  if (!c) return false;
  c->SyncChain();
  // The parent's space stays put while the content moves, so pointer positions taken during one
  // drag remain comparable.
  Transform* parent = c->transform().parent();
  glm::mat4 toLocal = parent ? parent->worldToLocalMatrix() : glm::mat4(1);
  out = glm::vec2(toLocal * glm::vec4(screen, 0, 1));
  return true;
}

void ScrollRect::SetContentPosition(glm::vec2 pos) {
  RectTransform* c = content.get();
  if (!c) return;
  glm::vec2 cur = c->anchoredPosition();
  if (!horizontal) pos.x = cur.x;
  if (!vertical) pos.y = cur.y;
  // Tick comes through here even at rest; without this return it would raise the event each time.
  if (pos == cur) return;
  c->SetAnchoredPosition(pos);
  onValueChanged.Raise(normalizedPosition());
}

void ScrollRect::OnBeginDrag(glm::vec2 screenPos) {
  if (!content || !ScreenToContentParent(screenPos, dragStartPointer_)) return;
  dragStartContent_ = content->anchoredPosition();
  velocity = glm::vec2(0);
  hasPrev_ = false;
  dragging_ = true;
}

void ScrollRect::OnDrag(glm::vec2 screenPos) {
  if (!dragging_ || !content) return;
  glm::vec2 p;
  if (!ScreenToContentParent(screenPos, p)) return;
  // Counted from the start of the drag, not from the last event, so clamping adds up no error and
  // the content stays under the pointer once it is back in range.
  glm::vec2 pos = dragStartContent_ + (p - dragStartPointer_);
  Rect view, cb;
  if (Bounds(view, cb)) pos += ClampOffset(view, cb, pos - content->anchoredPosition());
  SetContentPosition(pos);
}

void ScrollRect::OnEndDrag() {
  dragging_ = false;
}

void ScrollRect::Tick(float dt) {
  RectTransform* c = content.get();
  if (!c) return;
  glm::vec2 cur = c->anchoredPosition();
  if (dragging_) {
    // Track the drag speed so the content glides on after release.
    if (hasPrev_ && dt > 0)
      velocity = glm::mix(velocity, (cur - prevContent_) / dt, std::min(1.f, dt * 10));
    prevContent_ = cur;
    hasPrev_ = true;
    return;
  }
  hasPrev_ = false;
  glm::vec2 pos = cur;
  if (inertia && dt > 0) {
    // Raising the rate to dt makes the glide independent of frame rate: at 0.135, two half-second
    // steps keep 0.367 each, 0.135 together.
    velocity *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
    for (int i = 0; i < 2; ++i)
      if (std::abs(velocity[i]) < 1) velocity[i] = 0;
    pos += velocity * dt;
  } else {
    velocity = glm::vec2(0);
  }
  Rect view, cb;
  if (Bounds(view, cb)) {
    glm::vec2 off = ClampOffset(view, cb, pos - cur);
    for (int i = 0; i < 2; ++i)
      if (off[i] != 0) {
        pos[i] += off[i];
        velocity[i] = 0;
      }
  }
  SetContentPosition(pos);
}

float ScrollRect::GetNormalized(int axis) {
  Rect view, cb;
  if (!Bounds(view, cb)) return 0;
  float viewMin = Min(view)[axis], contentMin = Min(cb)[axis];
  float hidden = Size(cb)[axis] - Size(view)[axis];
  // Returning here also avoids dividing by a hidden length of zero.
  if (hidden <= kEps) return viewMin > contentMin + kEps ? 1.f : 0.f;
  return (viewMin - contentMin) / hidden;
}

void ScrollRect::SetNormalized(int axis, float v) {
  RectTransform* c = content.get();
  Rect view, cb;
  // NaN has to stop here, as clamp would let it through into the position.
  if (!c || std::isnan(v) || !Bounds(view, cb)) return;
  v = std::clamp(v, 0.f, 1.f);
  float hidden = Size(cb)[axis] - Size(view)[axis];
  // View from 0 to 100, content 300 long: 200 is hidden, so v = 0.25 puts the content's low edge
  // at -50, which GetNormalized reads back as 50 / 200.
  float wantMin = Min(view)[axis] - v * std::max(0.f, hidden);
  glm::vec2 pos = c->anchoredPosition();
  pos[axis] += wantMin - Min(cb)[axis];
  c->SetAnchoredPosition(pos);
  onValueChanged.Raise(normalizedPosition());
}

float ScrollRect::verticalNormalizedPosition() {
  return GetNormalized(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
  SetNormalized(1, v);
}
float ScrollRect::horizontalNormalizedPosition() {
  return GetNormalized(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
  SetNormalized(0, v);
}

}  // namespace eng::ui
