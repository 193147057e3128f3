// BannerClearance: the part's lift over the bottom banner.
#include "game/ui/banner_clearance.h"

#include <optional>

#include "engine/app/application.h"
#include "engine/ui/rect_transform.h"
#include "game/sdk/ads_manager.h"

void BannerClearance::Awake() {
  basePosition_ = eng::ui::RectTransform::Of(&gameObject())->anchoredPosition();
}

void BannerClearance::LateUpdate() {
  AdsManager* ads = PersistentSingleton<AdsManager>::Existing();
  // A plain copy: gcc's -O1 (the thread-sanitizer build) misreads the optional as unset.
  eng::Rect banner{};
  bool shown = false;
  if (std::optional<eng::Rect> r = ads ? ads->BannerBandRect() : std::nullopt) {
    banner = *r;
    shown = true;
  }
  // A bottom banner stands on the safe area's lower edge, as the HUD does.
  const eng::Rect safe = eng::Application::safeArea();
  const float safeBottom = static_cast<float>(eng::Application::screenHeight()) - safe.y;
  float lift = 0;
  eng::Transform* parent = transform().parent();
  if (shown && parent && banner.y + banner.height >= safeBottom - 0.5f) {
    // Screen pixels to the parent's units.
    const float scale = glm::length(glm::vec3(parent->localToWorldMatrix()[1]));
    if (scale > 0) lift = banner.height / scale;
  }
  if (lift == lift_) return;
  lift_ = lift;
  eng::ui::RectTransform::Of(&gameObject())
      ->SetAnchoredPosition(basePosition_ + glm::vec2(0, lift));
}
