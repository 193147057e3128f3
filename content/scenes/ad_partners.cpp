#include "content/scenes/ad_partners.h"

#include "engine/core/object.h"
#include "game/sdk/gadsme_manager.h"
#include "game/sdk/odeeo_manager.h"
#include "platform/ad_views.h"

namespace content {

void BuildAdPartners() {
  eng::GameObject::Create("GadsmeManager")->AddComponent<GadsmeManager>();
  auto* odeeo = eng::GameObject::Create("OdeeoManager")->AddComponent<OdeeoManager>();
  // The desktop partner takes any key; a phone build sets the partner's own.
  odeeo->app_key = "desktop-audio-app";
  odeeo->icon_placement_id = "icon-left-edge";
  platform::BuildAdBillboards();
}

}  // namespace content
