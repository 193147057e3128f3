// SafeArea: anchors from the screen's safe area, or the one-time shift of
// scrolling content.
#include "game/ui/safe_area.h"

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace {
// Fits a panel to the screen's safe area at Awake and again whenever its rectangle reports a
// change. OnRectTransformDimensionsChange compares the area with lastSafeArea and passes only a
// new one to UpdateSizeToSafeArea, which sets anchors or, for scrolling content, shifts the
// children.
bool Same(const eng::Rect& a, const eng::Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
}  // namespace

void SafeArea::Awake() {
  safeAreaRect = eng::ui::RectTransform::Of(&gameObject());
  canvas = safeAreaRect->canvas();
  dimensionsSubscription_ =
      safeAreaRect->dimensionsChanged.Subscribe([this, alive = eng::OwnerOf(*this)] {
        if (*alive) OnRectTransformDimensionsChange();
      });
  OnRectTransformDimensionsChange();
}

void SafeArea::OnDestroy() {
  if (safeAreaRect && dimensionsSubscription_)
    safeAreaRect->dimensionsChanged.Unsubscribe(dimensionsSubscription_);
  dimensionsSubscription_ = 0;
}

eng::Rect SafeArea::GetSafeArea() {
  return eng::Application::safeArea();
}

void SafeArea::OnRectTransformDimensionsChange() {
  const eng::Rect safe = GetSafeArea();
  if (!canvas || Same(safe, lastSafeArea)) return;
  UpdateSizeToSafeArea(safe);
  lastSafeArea = safe;
}

void SafeArea::UpdateSizeToSafeArea(eng::Rect safe) {
  const float w = static_cast<float>(eng::Application::screenWidth());
  const float h = static_cast<float>(eng::Application::screenHeight());
  if (w <= 0 || h <= 0) return;
  if (!isScrollingContent) {
    // With zero offset and size delta the panel's edges lie exactly on its anchors. On a
    // 2000-pixel-high screen, a safe area from y 100 with height 1800 gives vertical anchors 0.05
    // and 0.95.
    safeAreaRect->SetAnchoredPosition({0, 0});
    safeAreaRect->SetSizeDelta({0, 0});
    safeAreaRect->SetAnchors({safe.x / w, safe.y / h},
                             {(safe.x + safe.width) / w, (safe.y + safe.height) / h});
    return;
  }
  // The shift is relative to where each child stands now, so a second pass would add to the first.
  if (isUpdatedScrolling) return;
  const float down = GetTopDistance(&gameObject());
  eng::Transform& t = gameObject().transform();
  for (int i = 0; i < t.childCount(); ++i) {
    auto* child = t.GetChild(i)->gameObject().GetComponent<eng::ui::RectTransform>();
    if (!child) continue;
    glm::vec2 p = child->anchoredPosition();
    child->SetAnchoredPosition({p.x, p.y - down});
  }
  isUpdatedScrolling = true;
}

float SafeArea::GetTopDistance(eng::GameObject* source) {
  const eng::Rect safe = GetSafeArea();
  const float h = static_cast<float>(eng::Application::screenHeight());
  if (h <= 0 || !source) return 0;
  float referenceHeight = h;
  eng::ui::Canvas* c = eng::ui::RectTransform::Of(source)->canvas();
  if (c && c->rootCanvas() && c->rootCanvas()->scaler())
    referenceHeight = c->rootCanvas()->scaler()->referenceResolution().y;
  // Converts the strip from screen pixels to reference units: 120 pixels on a 2400-pixel-high
  // screen with a reference height of 1920 give 96.
  return (h - (safe.y + safe.height)) * referenceHeight / h;
}
