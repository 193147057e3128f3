// MRecClearance: the panel's place and size while the MREC is shown.
#include "game/ui/mrec_clearance.h"

#include <algorithm>
#include <optional>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "game/sdk/ads_manager.h"

void MRecClearance::Awake() {
  basePosition_ = eng::ui::RectTransform::Of(&gameObject())->anchoredPosition();
  baseScale_ = transform().localScale();
}

void MRecClearance::Apply(glm::vec2 offset, float scale) {
  if (offset == offset_ && scale == scale_) return;
  offset_ = offset;
  scale_ = scale;
  eng::ui::RectTransform::Of(&gameObject())->SetAnchoredPosition(basePosition_ + offset);
  transform().SetLocalScale(baseScale_ * scale);
}

void MRecClearance::LateUpdate() {
  AdsManager* ads = PersistentSingleton<AdsManager>::Existing();
  const std::optional<eng::Rect> mrec = ads ? ads->ShownMRecRect() : std::nullopt;
  eng::Transform* root = transform().parent();
  const float screenH = static_cast<float>(eng::Application::screenHeight());
  const bool clear = mrec && root && root->parent() && screenH > 0;
  if (clear != compact_) {
    compact_ = clear;
    if (setCompact) setCompact(compact_);
  }
  if (!clear) {
    Apply({0, 0}, 1);
    return;
  }
  auto* rt = eng::ui::RectTransform::Of(&gameObject());
  rt->SyncChain();

  // The popup root rests at its parent's origin at scale 1, so the panel's
  // rest place in world space (screen pixels, y up) goes through the root's
  // parent alone, whatever the tweens do to the root now.
  const glm::mat4 toWorld = root->parent()->localToWorldMatrix();
  const glm::mat4 toRoot = glm::inverse(toWorld);
  auto rootY = [&](float worldY) { return (toRoot * glm::vec4(0, worldY, 0, 1)).y; };
  const float mrecTop = rootY(screenH - mrec->y);
  const eng::Rect safe = eng::Application::safeArea();
  const float safeTop = safe.height > 0 ? rootY(safe.y + safe.height) : rootY(screenH);

  // The panel at its own place and size, in the root's units.
  const eng::Rect r = rt->rect();
  const float pivotY = transform().localPosition().y - offset_.y;
  const float lo = pivotY + (r.y - bottomOverhang) * baseScale_.y;
  const float hi = pivotY + (r.y + r.height) * baseScale_.y + topOverhang * baseScale_.y;

  const float floor = mrecTop + kGap, ceiling = safeTop - kGap;
  if (lo >= floor) {
    Apply({0, 0}, 1);
    return;
  }
  if (hi + (floor - lo) <= ceiling) {
    Apply({0, floor - lo}, 1);
    return;
  }
  // Moving alone would push it past the top: shrink it into the room left.
  float scale = (ceiling - floor) / std::max(hi - lo, 1.f);
  if (scale < kMinScale) {
    if (scale_ != kMinScale)
      eng::LogWarning("mrec", "only {:.0f} units above the ad for {}; shrunk to {}",
                      ceiling - floor, gameObject().name(), kMinScale);
    scale = kMinScale;
  }
  // Its lower edge on the floor at the new size.
  const float newPivotY = floor - (r.y - bottomOverhang) * baseScale_.y * scale;
  Apply({0, newPivotY - pivotY}, scale);
}
