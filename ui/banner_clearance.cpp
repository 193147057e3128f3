// BannerClearance: the part's lift over the bottom banner.
#include "ui/banner_clearance.h"

#include <optional>

#include "engine/app/application.h"
#include "engine/ui/rect_transform.h"
#include "sdk/ads_manager.h"

void BannerClearance::Awake() {
  // The resting position is read once; each lift is added to it, not to the current position, so
  // lifts never pile up.
  basePosition_ = eng::ui::RectTransform::Of(&gameObject())->anchoredPosition();
}

void BannerClearance::LateUpdate() {
  AdsManager* ads = PersistentSingleton<AdsManager>::Existing();
  const std::optional<eng::Rect> banner = ads ? ads->ShownBannerRect() : std::nullopt;
  const float screenH = static_cast<float>(eng::Application::screenHeight());
  float lift = 0;
  eng::Transform* parent = transform().parent();
  // Only a banner reaching the bottom edge counts, within half a pixel for rounding: on a 1920
  // screen, y 1770 plus height 150 passes.
  if (banner && parent && banner->y + banner->height >= screenH - 0.5f) {
    // Screen pixels to the parent's units.
    const float scale = glm::length(glm::vec3(parent->localToWorldMatrix()[1]));
    if (scale > 0) lift = banner->height / scale;
  }
  // The position is written only when the lift changes; a hidden banner gives 0, which restores
  // the resting position.
  if (lift == lift_) return;
  lift_ = lift;
  eng::ui::RectTransform::Of(&gameObject())
      ->SetAnchoredPosition(basePosition_ + glm::vec2(0, lift));
}
