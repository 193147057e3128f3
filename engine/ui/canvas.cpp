// Canvas placement on the screen and the screen-size scaler.
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/ui/internal/canvas_generation.h"
#include "engine/ui/ui_system.h"

namespace eng::ui {

namespace {
// The screen in pixels; a missing or broken size reads as the reference size.
glm::vec2 ScreenSize() {
  float w = static_cast<float>(Application::screenWidth());
  float h = static_cast<float>(Application::screenHeight());
  if (!(w > 0) || !(h > 0)) return {1080.f, 1920.f};
  return {w, h};
}
// Bumped whenever a Canvas comes or goes, so cached ancestor lookups refresh.
uint64_t g_canvasGeneration = 1;
}  // namespace

uint64_t CanvasGeneration() {
  return g_canvasGeneration;
}

Canvas::Canvas() {
  ++g_canvasGeneration;
}
Canvas::~Canvas() {
  ++g_canvasGeneration;
}

void Canvas::Awake() {
  rt_ = RectTransform::Of(&gameObject());
}

// Placed lazily (layout pass, queries), so a canvas set to world space right
// after creation never gets moved to the screen.
void Canvas::OnEnable() {
  UiSystem::Get().Register(this);
  // Its tree may become a root of its own, or part of an enclosing one.
  if (rt_) rt_->MarkLayoutDirty();
}

void Canvas::OnDisable() {
  UiSystem::Get().Unregister(this);
  if (rt_ && rt_->drivingCanvas_ == this) rt_->drivingCanvas_ = nullptr;
  if (rt_) rt_->MarkLayoutDirty();
}

void Canvas::OnDestroy() {
  if (rt_ && rt_->drivingCanvas_ == this) rt_->drivingCanvas_ = nullptr;
}

RectTransform* Canvas::rectTransform() const {
  return rt_ ? rt_ : gameObject().GetComponent<RectTransform>();
}

const std::vector<Canvas*>& Canvas::AncestorCanvases() const {
  // Asked several times a frame per canvas: walk the parents only to check
  // they are the same objects, and search their components when not.
  if (ancestorsGen_ == g_canvasGeneration) {
    const Transform* t = transform().parent();
    size_t i = 0;
    while (t && i < ancestorChain_.size() && t == ancestorChain_[i]) t = t->parent(), ++i;
    if (!t && i == ancestorChain_.size()) return ancestorCanvases_;
  }
  ancestorChain_.clear();
  ancestorCanvases_.clear();
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    ancestorChain_.push_back(t);
    if (auto* c = t->gameObject().GetComponent<Canvas>()) ancestorCanvases_.push_back(c);
  }
  ancestorsGen_ = g_canvasGeneration;
  return ancestorCanvases_;
}

bool Canvas::isRootCanvas() const {
  for (Canvas* c : AncestorCanvases())
    if (c->enabled()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (Canvas* c : AncestorCanvases())
    if (c->enabled()) root = c;
  return root;
}

CanvasScaler* Canvas::scaler() const {
  // Components are only ever added (they go with their object), so the count tells.
  const size_t count = gameObject().components().size();
  if (scalerSeen_ != count) {
    scalerSeen_ = count;
    scaler_ = gameObject().GetComponent<CanvasScaler>();
  }
  return scaler_;
}

float Canvas::scaleFactor() const {
  if (renderMode != RenderMode::ScreenSpaceOverlay) return 1.f;
  CanvasScaler* s = scaler();
  if (!s) return 1.f;
  glm::vec2 screen = ScreenSize();
  return s->ScaleFor(screen.x, screen.y);
}

glm::vec2 Canvas::screenUnits() const {
  return ScreenSize() / scaleFactor();
}

glm::vec2 Canvas::size() const {
  if (renderMode == RenderMode::ScreenSpaceOverlay && isRootCanvas()) return screenUnits();
  RectTransform* rt = rectTransform();
  return rt ? rt->size() : glm::vec2(0);
}

void Canvas::Place() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  bool drives =
      renderMode == RenderMode::ScreenSpaceOverlay && isActiveAndEnabled() && isRootCanvas();
  Transform& t = transform();
  if (!drives) {
    if (rt->drivingCanvas_ == this) {
      // No longer on the screen (e.g. switched to world space): put the
      // Transform back where it was before the screen took it.
      rt->drivingCanvas_ = nullptr;
      rt->MarkLayoutDirty();
      t.SetLocalPosition(saved_.position);
      t.SetLocalRotation(saved_.rotation);
      t.SetLocalScale(saved_.scale);
    }
    return;
  }
  if (rt->drivingCanvas_ != this) {
    saved_ = {t.localPosition(), t.localRotation(), t.localScale()};
    rt->drivingCanvas_ = this;
    rt->MarkLayoutDirty();
  }
  glm::vec2 screen = ScreenSize();
  float s = scaleFactor();
  rt->anchorMin_ = rt->anchorMax_ = glm::vec2(0);
  rt->pivot_ = glm::vec2(0.5f);
  // A new screen size or scale: everything below may be sized anew.
  if (rt->sizeDelta_ != screen / s) rt->MarkLayoutDirty();
  rt->sizeDelta_ = screen / s;  // mirrors size() for readers of sizeDelta
  t.SetRotation(glm::quat(1, 0, 0, 0));
  t.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0.f});
  glm::vec3 parentScale = t.parent() ? t.parent()->lossyScale() : glm::vec3(1);
  t.SetLocalScale(glm::vec3(s) / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)));
}

void CanvasScaler::SetReferenceResolution(glm::vec2 r) {
  if (!(r.x > 0) || !(r.y > 0)) {
    LogWarning("ui", "CanvasScaler: reference resolution {}x{} is not positive; keeping {}x{}", r.x,
               r.y, referenceResolution_.x, referenceResolution_.y);
    return;
  }
  referenceResolution_ = r;
}

void CanvasScaler::SetMatchWidthOrHeight(float m) {
  match_ = std::isnan(m) ? 0.f : std::clamp(m, 0.f, 1.f);
}

float CanvasScaler::ScaleFor(float w, float h) const {
  if (!(w > 0) || !(h > 0)) return 1.f;
  if (glm::vec2(w, h) == lastScreen_ && referenceResolution_ == lastReference_ &&
      match_ == lastMatch_ && mode_ == lastMode_)
    return lastScale_;
  // Matching in log space keeps a width-or-height blend symmetric.
  float lw = std::log2(w / referenceResolution_.x);
  float lh = std::log2(h / referenceResolution_.y);
  float scale = 1;
  switch (mode_) {
    case ScreenMatchMode::MatchWidthOrHeight: scale = std::exp2(lw + (lh - lw) * match_); break;
    case ScreenMatchMode::Expand: scale = std::exp2(std::min(lw, lh)); break;
    case ScreenMatchMode::Shrink: scale = std::exp2(std::max(lw, lh)); break;
  }
  lastScreen_ = {w, h};
  lastReference_ = referenceResolution_;
  lastMatch_ = match_;
  lastMode_ = mode_;
  lastScale_ = scale;
  return lastScale_;
}

}  // namespace eng::ui
