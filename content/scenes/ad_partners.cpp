#include "content/scenes/ad_partners.h"

#include "content/scenes/ad_billboards.h"
#include "engine/core/object.h"
#include "game/sdk/gadsme_manager.h"
#include "game/sdk/odeeo_manager.h"

namespace content {

void BuildAdPartners() {
  eng::GameObject::Create("GadsmeManager")->AddComponent<GadsmeManager>();
  auto* odeeo = eng::GameObject::Create("OdeeoManager")->AddComponent<OdeeoManager>();
  // The desktop partner takes any key; a phone build sets the partner's own.
  odeeo->app_key = "desktop-audio-app";
  odeeo->icon_placement_id = "icon-left-edge";
  AdBillboards::Build();
}

}  // namespace content
