// The code-built battle scene of the battle tests.
#include "battle_fixture.h"

#include <cmath>

#include "content/scenes/battle_scene.h"
#include "content/scenes/field_layout.h"
#include "content/scenes/game_sounds.h"
#include "content/scenes/scene_settings.h"
#include "content/units/unit_looks.h"
#include "engine/app/application.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/battle/battle_event.h"
#include "game/battle/cam_follow.h"
#include "game/progress/global_config.h"
#include "game/progress/remote_config.h"
#include "game/ui/ui_controller.h"
#include "platform/desktop/analytics_desktop.h"

namespace battle_test {
namespace {

// Settings without the remote load: the test sets the document itself.
class TestRemoteConfig : public RemoteConfig {
 public:
  // Leaving the hook empty keeps the document under the test's control: what SetUp or
  // PrepareLevels puts in configLvDesign is what Prepare reads.
  void OnStartHook() override {}
};

}  // namespace

glm::vec3 Anchors::Ally(int i) {
  return content::AllySlotPosition(i);
}
glm::vec3 Anchors::Enemy(int i) {
  return content::EnemySlotPosition(i);
}

void BattleFixture::SetUp() {
  eng::Log::SetQuiet(true);
  // A new store for each test, so a level or formation saved by one test is not found by the next.
  eng::Prefs::Install(std::make_unique<eng::Prefs>(":memory:"));
  platform::Analytics::Install(std::make_unique<platform::DesktopAnalytics>(""));
  engine = std::make_unique<eng::Engine>();
  // A fixed seed makes random choices, such as the free slot for a bought unit, repeat from run to
  // run.
  engine->random().Seed(7);
  const glm::ivec2 screen = ScreenSize();
  eng::Application::SetScreen(screen.x, screen.y);

  content::RegisterSounds();  // as the game does at start-up
  auto* rcObj = eng::GameObject::Create("RemoteConfig");
  rc = rcObj->AddComponent<TestRemoteConfig>();
  content::ApplySceneSettings(*rc);
  LvData empty;
  // One level without units gives the first Prepare, run by the Frame below, something to choose;
  // tests then swap in their own through PrepareLevels.
  rc->configLvDesign.liLvData = {empty};

  // Its Awake reads the shipped card catalogue.
  gc = eng::GameObject::Create("GlobalConfig")->AddComponent<GlobalConfig>();

  auto* uiObj = eng::GameObject::Create("UIController");
  ui = uiObj->AddComponent<UIController>();
  ui->lv = eng::GameObject::Create("lv", &uiObj->transform())->AddComponent<eng::ui::Text>();

  content::BattleSceneOptions options;
  options.poolSize = 2;
  // SetUp runs on the finished object, so this reaches a derived fixture's WantPool, which can
  // hold back a template.
  options.wantUnitPool = [this](const std::string& name) { return WantPool(name); };
  content::BattleStage stage = content::BuildBattleStage(options);
  content::BattleControl control = content::BuildBattleControl(stage);
  bm = control.manager;
  input = control.input;
  cam = stage.cam;
  camFollow = stage.camFollow;
  const content::UnitLooks& looks = content::UnitLooks::Get();
  normal = looks.normal;
  outline = looks.outline;
  flash = looks.getDmg;

  Frame();  // Start: the first Prepare
}

void BattleFixture::TearDown() {
  // The engine goes first, while analytics and preferences are still installed for whatever its
  // teardown touches.
  engine.reset();
  platform::Analytics::Install(nullptr);
  eng::Prefs::Install(nullptr);
}

void BattleFixture::Frame(float dt) {
  engine->Step(dt);
}

void BattleFixture::Run(float seconds) {
  // Rounds instead of truncating, so a quotient a hair under a whole number loses no frame:
  // Run(1.1f) is 55 frames.
  int frames = static_cast<int>(std::lround(seconds / 0.02f));
  for (int i = 0; i < frames; ++i) Frame(0.02f);
}

// Replaces the whole document, then returns the old units before building the new ones.
// Preferences are left alone, so the stored level and saved formation carry over between calls
// within one test.
void BattleFixture::PrepareLevels(std::vector<LvData> levels) {
  rc->configLvDesign.liLvData = std::move(levels);
  bm->ResetData();
  bm->Prepare();
}

BattleObj* BattleFixture::Spawn(const std::string& kind, int slot, ObjType side, int lv) {
  return bm->SpawnBattleObj(kind, slot, side, lv);
}

void BattleFixture::StartFight() {
  // The state is switched first, so the calls below already run in BATTLE.
  bm->state = G_STATE::BATTLE;
  bm->ActiveObjCol();
  if (bm->grid) bm->grid->SetActive(false);
  bm->ActiveBattle();
}

int BattleFixture::PoolInUse(const std::string& name) const {
  return eng::Pool().inUse(name);
}

}  // namespace battle_test
