// The code-built battle scene of the battle tests.
#include "battle_fixture.h"

#include <cmath>

#include "battle/battle_event.h"
#include "battle/cam_follow.h"
#include "engine/app/application.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "platform/analytics.h"
#include "progress/global_config.h"
#include "progress/remote_config.h"
#include "tests/support/battle_units.h"
#include "ui/ui_controller.h"

namespace battle_test {
namespace {

// Settings without the remote load: the test sets the document itself.
class TestRemoteConfig : public RemoteConfig {
 public:
  void OnStartHook() override {}
};

}  // namespace

glm::vec3 Anchors::Ally(int i) {
  return {(i % 5 - 2) * 1.5f, 0.f, -2.f - (i / 5) * 1.5f};
}
glm::vec3 Anchors::Enemy(int i) {
  return {(i % 5 - 2) * 1.5f, 0.f, 2.f + (i / 5) * 1.5f};
}

void BattleFixture::SetUp() {
  eng::Log::SetQuiet(true);
  eng::Prefs::Install(std::make_unique<eng::Prefs>(":memory:"));
  platform::Analytics::Install(std::make_unique<platform::DesktopAnalytics>(""));
  engine = std::make_unique<eng::Engine>();
  engine->random().Seed(7);
  eng::Application::SetScreen(1080, 1920);

  auto* rcObj = eng::GameObject::Create("RemoteConfig");
  rc = rcObj->AddComponent<TestRemoteConfig>();
  LvData empty;
  rc->configLvDesign.liLvData = {empty};

  auto* gcObj = eng::GameObject::Create("GlobalConfig");
  gc = gcObj->AddComponent<GlobalConfig>();
  gc->liDinoCard.clear();
  gc->liCharCard.clear();
  for (int i = 0; i < 10; ++i) {
    gc->liDinoCard.push_back(Card{i,
                                  CharacterType::DINOSAUR,
                                  "Dino " + std::to_string(i + 1),
                                  {},
                                  {},
                                  100 * (i + 1),
                                  10 * (i + 1)});
    gc->liCharCard.push_back(Card{i,
                                  CharacterType::CHARACTER,
                                  "Warrior " + std::to_string(i + 1),
                                  {},
                                  {},
                                  60 * (i + 1),
                                  15 * (i + 1)});
  }

  auto* uiObj = eng::GameObject::Create("UIController");
  ui = uiObj->AddComponent<UIController>();
  ui->lv = eng::GameObject::Create("lv", &uiObj->transform())->AddComponent<eng::ui::Text>();

  normal = eng::Material::Create("normal");
  outline = eng::Material::Create("outline");
  outline->outline = true;
  flash = eng::Material::Create("flash");
  flash->emission = 1;

  // Camera behind the allies, looking at the field.
  auto* camObj = eng::GameObject::Create("Main Camera");
  camObj->transform().SetPosition({0.f, 9.f, -12.f});
  camObj->transform().LookAt({0.f, 0.f, -1.f});
  cam = camObj->AddComponent<eng::Camera>();
  cam->tagMain = true;
  auto* groundObj = eng::GameObject::Create("ground");
  camFollow = camObj->AddComponent<CamFollow>();
  camFollow->ground = &groundObj->transform();
  camFollow->originPos = camObj->transform().position();

  // Pick surface over the ally grid on layer 8.
  auto* pick = eng::GameObject::Create("PickSurface");
  pick->SetLayer(8);
  auto* pickCol = pick->AddComponent<eng::BoxCollider>();
  pickCol->center = {0.f, -0.05f, -3.5f};
  pickCol->size = {7.5f, 0.1f, 4.5f};

  battle_units::UnitTemplates units;
  units.normal = normal;
  units.outline = outline;
  units.flash = flash;
  units.wantPool = [this](const std::string& name) { return WantPool(name); };
  battle_units::RegisterPools(units);

  auto* canvas = eng::GameObject::Create("WorldCanvas");
  auto* gridObj = eng::GameObject::Create("grid");
  auto* cube = eng::GameObject::Create("cube");
  auto* pointSelect = eng::GameObject::Create("pointSelect");
  auto* confetti = eng::GameObject::Create("confetti");
  auto* confettiEfx = confetti->AddComponent<eng::ParticleSystem>();
  confettiEfx->playOnAwake = false;
  confettiEfx->Clear();

  auto* bmObj = eng::GameObject::Create("BattleManager");
  bm = bmObj->AddComponent<BattleManager>();
  input = bmObj->AddComponent<BattleEvent>();
  bm->cam = cam;
  bm->camFollow = camFollow;
  for (int i = 0; i < 15; ++i) {
    auto* a = eng::GameObject::Create("ally" + std::to_string(i));
    a->transform().SetPosition(Anchors::Ally(i));
    bm->liAllyPos.push_back(&a->transform());
    auto* e = eng::GameObject::Create("enemy" + std::to_string(i));
    e->transform().SetPosition(Anchors::Enemy(i));
    bm->liEnemyPos.push_back(&e->transform());
  }
  bm->cube = &cube->transform();
  bm->pointSelect = &pointSelect->transform();
  bm->grid = gridObj;
  bm->worldCanvas = &canvas->transform();
  bm->confettiEfx = confettiEfx;
  bm->curveScale =
      eng::AnimationCurve{{0.f, 0.f, 0.f, 0.f}, {0.6f, 1.2f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}};

  Frame();  // Start: the first Prepare
}

void BattleFixture::TearDown() {
  engine.reset();
  platform::Analytics::Install(nullptr);
  eng::Prefs::Install(nullptr);
}

void BattleFixture::Frame(float dt) {
  engine->Step(dt);
}

void BattleFixture::Run(float seconds) {
  int frames = static_cast<int>(std::lround(seconds / 0.02f));
  for (int i = 0; i < frames; ++i) Frame(0.02f);
}

void BattleFixture::PrepareLevels(std::vector<LvData> levels) {
  rc->configLvDesign.liLvData = std::move(levels);
  bm->ResetData();
  bm->Prepare();
}

BattleObj* BattleFixture::Spawn(const std::string& kind, int slot, ObjType side, int lv) {
  return bm->SpawnBattleObj(kind, slot, side, lv);
}

void BattleFixture::StartFight() {
  bm->state = G_STATE::BATTLE;
  bm->ActiveObjCol();
  if (bm->grid) bm->grid->SetActive(false);
  bm->ActiveBattle();
}

int BattleFixture::PoolInUse(const std::string& name) const {
  return eng::Pool().inUse(name);
}

}  // namespace battle_test
