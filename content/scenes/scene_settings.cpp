// Scene values of the settings object.
#include "content/scenes/scene_settings.h"

#include "game/progress/remote_config.h"

namespace content {

void ApplySceneSettings(RemoteConfig& settings) {
  settings.YSelected = kYSelected;
  settings.ZSelected = kZSelected;
  settings.ClampCoin = kClampCoin;
  settings.ClampDinoPrice = kClampDinoPrice;
  settings.atkPrice = kAtkPrice;
  settings.lvLimitAtkPrice = kLvLimitAtkPrice;
}

}  // namespace content
