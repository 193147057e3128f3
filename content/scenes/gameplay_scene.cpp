// The play scene "GamePlay": settings and player store (when no loading
// scene made them), camera rig, light, field, pools of units, projectiles,
// coin labels and effects, the battle controller and input handler with
// every reference set, and the HUD.
#include "content/scenes/gameplay_scene.h"

#include "content/hud/hud.h"
#include "content/hud/hud_parts.h"
#include "content/scenes/ad_partners.h"
#include "content/scenes/battle_scene.h"
#include "content/scenes/config_objects.h"
#include "content/scenes/scene_settings.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/battle/hp_bar_tint.h"
#include "game/progress/count_down_dont_touch.h"
#include "game/progress/global_config.h"
#include "game/progress/remote_config.h"
#include "game/progress/sound_manager.h"
#include "game/progress/tutorial.h"
#include "platform/ad_views.h"

namespace content {

namespace {

// The loading scene normally registers these; a direct start of the play
// scene (tests, --scene GamePlay) makes them here and ends the settings load
// with the cached or built-in values so the level document is there for the
// first preparation.
void EnsureConfig() {
  if (!RemoteConfig::instance) CreateRemoteConfig();
  if (RemoteConfig::instance && !RemoteConfig::instance->IsLoaded()) {
    eng::LogInfo("gameplay", "settings not loaded yet; using the cached or built-in values");
    if (RemoteConfig::instance->enableRemoteSync) RemoteConfig::instance->LoadFromPrefs();
    RemoteConfig::instance->EndLoad(false);
  }
  if (!GlobalConfig::instance) CreateGlobalConfig(false);
}

// Interface sounds, the idle timer and the tutorial, unless the HUD brought its own.
void EnsureHelpers() {
  if (!SoundManager::instance) {
    auto* obj = eng::GameObject::Create("SoundManager");
    obj->SetActive(false);
    auto* sm = obj->AddComponent<SoundManager>();
    sm->audioSource = obj->AddComponent<eng::AudioSource>();
    sm->btnSound = eng::Audio::Clip("button");
    sm->coinSound = eng::Audio::Clip("coin");
    sm->victorySound = eng::Audio::Clip("victory");
    sm->defeatSound = eng::Audio::Clip("defeat");
    obj->SetActive(true);
  }
  eng::GameObject::Create("CountDownDontTouch")->AddComponent<CountDownDontTouch>();
  if (!Tutorial::instance) hud::BuildTutorialLayer();
}

}  // namespace

void BuildGamePlayScene() {
  EnsureConfig();
  BattleStage stage = BuildBattleStage();
  BuildHud();
  EnsureHelpers();
  BuildAdPartners();
  // The controller wakes (and registers) after the HUD, with every reference set.
  BuildBattleControl(stage);
  hud::BuildConsentPrompt();
  platform::EnsureAdOverlay();
  eng::LogInfo("gameplay", "scene built ({} objects)", eng::Engine::current().objectCount());
}

}  // namespace content
