// The play scene "GamePlay": settings and player store (when no loading
// scene made them), camera rig, light, field, pools of units, projectiles,
// coin labels and effects, the battle controller and input handler with
// every reference set, and the HUD.
#include "content/gameplay_scene.h"

#include "battle/battle_event.h"
#include "battle/battle_manager.h"
#include "battle/cam_follow.h"
#include "content/effects_templates.h"
#include "content/field.h"
#include "content/field_layout.h"
#include "content/hp_bar_tint.h"
#include "content/hud.h"
#include "content/hud_parts.h"
#include "content/projectile_templates.h"
#include "content/unit_templates.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "progress/count_down_dont_touch.h"
#include "progress/global_config.h"
#include "progress/remote_config.h"
#include "progress/sound_manager.h"
#include "progress/tutorial.h"

namespace content {

namespace {

// The loading scene normally registers these; a direct start of the play
// scene (tests, --scene GamePlay) makes them here and ends the settings load
// with the built-in values so the level document is there for the first
// preparation.
void EnsureConfig() {
  if (!RemoteConfig::instance) {
    auto* obj = eng::GameObject::Create("RemoteConfig");
    obj->AddComponent<RemoteConfig>();
  }
  if (RemoteConfig::instance && !RemoteConfig::instance->IsLoaded()) {
    eng::LogInfo("GamePlay: settings not loaded yet; using the built-in values");
    RemoteConfig::instance->EndLoad(false);
  }
  if (!GlobalConfig::instance) {
    auto* obj = eng::GameObject::Create("GlobalConfig");
    obj->SetActive(false);
    auto* gc = obj->AddComponent<GlobalConfig>();
    gc->spHpAlly = eng::ui::Sprite::MakeRoundedRect(4, kHpAllySprite);
    gc->spHpEnemy = eng::ui::Sprite::MakeRoundedRect(4, kHpEnemySprite);
    obj->SetActive(true);
  }
}

CamFollow* BuildCamera(eng::Transform* ground) {
  auto* obj = eng::GameObject::Create("Main Camera");
  obj->SetActive(false);  // the rig frames itself when it wakes: ground first
  obj->transform().SetPosition(kCameraPosition);
  obj->transform().SetRotation(eng::LookRotation(kCameraLookAt - kCameraPosition));
  auto* cam = obj->AddComponent<eng::Camera>();
  cam->tagMain = true;
  cam->fieldOfView = kCameraFieldOfView;
  cam->nearClipPlane = 0.5f;
  cam->farClipPlane = 120.f;
  cam->backgroundColor = {0.55f, 0.78f, 0.95f, 1};
  auto* follow = obj->AddComponent<CamFollow>();
  follow->ground = ground;
  obj->SetActive(true);
  return follow;
}

void BuildLight() {
  auto* obj = eng::GameObject::Create("Directional Light");
  obj->transform().SetRotation(eng::Euler(52, -32, 0));
  auto* light = obj->AddComponent<eng::Light>();
  light->intensity = 1.05f;
  light->ambientColor = {0.5f, 0.52f, 0.6f};
}

eng::Transform* BuildWorldCanvas() {
  auto* obj = eng::ui::CreateUIObject("worldCanvas");
  auto* canvas = obj->AddComponent<eng::ui::Canvas>();
  canvas->renderMode = eng::ui::Canvas::RenderMode::WorldSpace;
  canvas->sortingOrder = 5;
  eng::ui::RectOf(obj)->SetSizeDelta({2000, 2000});
  obj->transform().SetLocalScale(glm::vec3(kWorldCanvasScale));
  return &obj->transform();
}

// Spawn pop: 0 -> 1.2 -> 1 over the normalised time.
eng::AnimationCurve PopCurve() {
  eng::AnimationCurve c;
  c.AddKey(0.f, 0.f, 0.f, 3.2f);
  c.AddKey(0.6f, 1.2f, 0.f, 0.f);
  c.AddKey(1.f, 1.f, 0.f, 0.f);
  return c;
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

  Field field = BuildField();
  CamFollow* camFollow = BuildCamera(field.ground);
  BuildLight();
  eng::Transform* worldCanvas = BuildWorldCanvas();
  auto* confetti = BuildConfetti(nullptr, kConfettiPosition);

  RegisterUnitPools();
  RegisterProjectilePools();
  RegisterEffectPools();

  BuildHud();
  EnsureHelpers();

  // The controller wakes (and registers) with every reference already set.
  auto* bmObj = eng::GameObject::Create("BattleManager");
  bmObj->SetActive(false);
  auto* bm = bmObj->AddComponent<BattleManager>();
  bm->cam = camFollow->gameObject().GetComponent<eng::Camera>();
  bm->camFollow = camFollow;
  bm->liAllyPos = field.allyPos;
  bm->liEnemyPos = field.enemyPos;
  bm->cube = field.cube;
  bm->curveScale = PopCurve();
  bm->pointSelect = field.pointSelect;
  bm->grid = field.grid;
  bm->worldCanvas = worldCanvas;
  bm->confettiEfx = confetti;
  bmObj->SetActive(true);

  eng::GameObject::Create("BattleEvent")->AddComponent<BattleEvent>();
  hud::BuildConsentPrompt();
  eng::LogInfo("GamePlay: scene built ({} objects)", eng::Engine::current().objectCount());
}

}  // namespace content
