// Scene values of the settings object.
#include "content/scene_settings.h"

#include "progress/remote_config.h"

namespace content {

void ApplySceneSettings(RemoteConfig& settings) {
  settings.YSelected = kYSelected;
  settings.ZSelected = kZSelected;
  settings.ClampCoin = kClampCoin;
  settings.ClampDinoPrice = kClampDinoPrice;
}

}  // namespace content
