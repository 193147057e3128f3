// The battle half of the play scene, shared by the game, the battle tests and
// the battle benchmark.
#include "content/scenes/battle_scene.h"

#include "content/scenes/effects_templates.h"
#include "content/scenes/field_layout.h"
#include "content/scenes/gameplay_scene.h"
#include "content/scenes/projectile_templates.h"
#include "content/units/unit_templates.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "game/battle/battle_event.h"
#include "game/battle/battle_manager.h"
#include "game/battle/cam_follow.h"
#include "game/battle/field_framing.h"
#include "game/battle/slot_highlight.h"

namespace content {

namespace {

// The camera object stays inactive until the ground and the field points are set, since framing
// happens on waking. Returns the follow component; the caller gets the camera from the same
// object.
CamFollow* BuildCamera(eng::Transform* ground) {
  auto* obj = eng::GameObject::Create("Main Camera");
  obj->SetActive(false);  // the rig frames itself when it wakes: ground first
  obj->transform().SetPosition(kCameraPosition);
  // The view direction is target minus position, so moving either constant turns the camera to
  // match.
  obj->transform().SetRotation(eng::LookRotation(kCameraLookAt - kCameraPosition));
  auto* cam = obj->AddComponent<eng::Camera>();
  cam->tagMain = true;
  cam->fieldOfView = kCameraFieldOfView;
  cam->nearClipPlane = 0.5f;
  cam->farClipPlane = 120.f;
  cam->backgroundColor = {0.55f, 0.78f, 0.95f, 1};
  auto* follow = obj->AddComponent<CamFollow>();
  follow->ground = ground;
  obj->AddComponent<FieldFraming>()->fieldPoints = FieldFramePoints();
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

// A world-space canvas for the coin labels. Its 2000 by 2000 units are shrunk to world size by the
// scale, so label sizes and fonts can be given in ordinary UI units.
eng::Transform* BuildWorldCanvas() {
  auto* obj = eng::ui::CreateUIObject("worldCanvas");
  auto* canvas = obj->AddComponent<eng::ui::Canvas>();
  canvas->renderMode = eng::ui::Canvas::RenderMode::WorldSpace;
  canvas->sortingOrder = 5;
  eng::ui::RectOf(obj)->SetSizeDelta({2000, 2000});
  obj->transform().SetLocalScale(glm::vec3(kWorldCanvasScale));
  // Its labels are drawn close to the camera: placed there too, the canvas
  // sorts after the units' health bars, so no bar covers a label.
  obj->transform().SetPosition(kCameraPosition +
                               4.f * glm::normalize(kCameraLookAt - kCameraPosition));
  return &obj->transform();
}

// Spawn pop: 0 -> 1.2 -> 1 over the normalised time.
eng::AnimationCurve PopCurve() {
  // The arguments of a key are time, value, incoming and outgoing slope. The curve leaves zero
  // steeply, overshoots to 1.2 at 60% of the time and settles at 1; the flat slopes at the last
  // two keys keep the peak and the end smooth.
  eng::AnimationCurve c;
  c.AddKey(0.f, 0.f, 0.f, 3.2f);
  c.AddKey(0.6f, 1.2f, 0.f, 0.f);
  c.AddKey(1.f, 1.f, 0.f, 0.f);
  return c;
}

}  // namespace

// The field has to come first because the camera needs its ground. The pools are registered here,
// before the battle controller exists, so they are ready when it wakes and prepares its level.
BattleStage BuildBattleStage(const BattleSceneOptions& options) {
  BattleStage s;
  s.field = BuildField();
  s.camFollow = BuildCamera(s.field.ground);
  s.cam = s.camFollow->gameObject().GetComponent<eng::Camera>();
  BuildLight();
  s.worldCanvas = BuildWorldCanvas();
  s.confetti = BuildConfetti(nullptr, kConfettiPosition);
  // The name filter applies to unit pools alone; the projectile and effect pools are registered in
  // full, with just their size changed.
  RegisterUnitPools(options.poolSize, options.wantUnitPool);
  RegisterProjectilePools(options.poolSize);
  RegisterEffectPools(options.poolSize);
  return s;
}

// Copies the stage's references into the controller while its object is inactive, then wakes it. A
// new reference that the controller reads on waking must be set before that point.
BattleControl BuildBattleControl(const BattleStage& stage) {
  auto* bmObj = eng::GameObject::Create("BattleManager");
  bmObj->SetActive(false);
  auto* bm = bmObj->AddComponent<BattleManager>();
  bm->cam = stage.cam;
  bm->camFollow = stage.camFollow;
  bm->liAllyPos = stage.field.allyPos;
  bm->liEnemyPos = stage.field.enemyPos;
  bm->cube = stage.field.cube;
  bm->curveScale = PopCurve();
  bm->pointSelect = stage.field.pointSelect;
  bm->grid = stage.field.grid;
  bm->worldCanvas = stage.worldCanvas;
  bm->confettiEfx = stage.confetti;
  bmObj->SetActive(true);
  auto* input = eng::GameObject::Create("BattleEvent")->AddComponent<BattleEvent>();
  // The camera woke during the stage build, before any input handler existed, so its framing gets
  // the handler only now. A stage without a camera, or a camera without framing, skips this.
  if (bm->cam)
    if (auto* framing = bm->cam->gameObject().GetComponent<FieldFraming>()) framing->input = input;
  if (stage.field.pointSelect) {
    auto* hl = stage.field.pointSelect->gameObject().AddComponent<SlotHighlight>();
    hl->input = input;
    // Passes on the very material the marker is drawn with, not a copy, so a change made through
    // the highlight shows on the marker. Without a renderer the highlight's material is left as it
    // was.
    if (auto* r = stage.field.pointSelect->gameObject().GetComponent<eng::MeshRenderer>())
      hl->material = r->sharedMaterial;
  }
  return {bm, input};
}

}  // namespace content
