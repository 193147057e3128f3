// AudioIconSlot: tells the audio partner where its icon goes.
#include "game/ui/audio_icon_slot.h"

#include <algorithm>
#include <cmath>

#include "engine/app/application.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_query.h"
#include "game/sdk/iron_source_ads.h"
#include "game/sdk/odeeo_manager.h"
#include "game/ui/backdrop_fade.h"
#include "platform/audio_ads_sdk.h"

void AudioIconSlot::LateUpdate() {
  OdeeoManager* partner = OdeeoManager::instance;
  // Before its placement exists the partner has nothing to move.
  if (!partner || !partner->iconCreated) return;
  auto& sdk = platform::AudioAdsSdk::Get();
  const int visible = content::BackdropFade::AnyShown() ? 0 : 1;
  if (visible != visible_) {
    visible_ = visible;
    sdk.SetIconVisible(partner->icon_placement_id, visible == 1);
  }
  const eng::Rect r = eng::ui::ScreenRect(eng::ui::RectTransform::Of(&gameObject()));
  if (r.width <= 0 || r.height <= 0) return;
  const float density = eng::Application::density();
  const float h = static_cast<float>(eng::Application::screenHeight());
  // The partner counts from the top-left in density units; the icon is the
  // largest square inside the slot, centred on it.
  const float side = std::min(r.width, r.height) / density;
  const int size = std::max(1, static_cast<int>(std::floor(side)));
  const float cx = (r.x + r.width * 0.5f) / density;
  const float cy = (h - (r.y + r.height * 0.5f)) / density;
  const glm::ivec3 want(static_cast<int>(std::lround(cx - size * 0.5f)),
                        static_cast<int>(std::lround(cy - size * 0.5f)), size);
  if (want == placed_) return;
  placed_ = want;
  sdk.SetIconPosition(partner->icon_placement_id, platform::IconAnchor::TopLeft, want.x, want.y);
  sdk.SetIconSize(partner->icon_placement_id, want.z);
}
