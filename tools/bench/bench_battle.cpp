// bench_battle: a headless 15 v 15 battle of mixed kinds and levels on the
// real play scene, run to its end. Reports how many times faster than real
// time it simulates, and the heap allocations per frame (one fixed step of
// 0.02 s each) once the pools are warm, counted by a replaced operator new.
// BENCH_BATTLE_TRACE=1 prints a backtrace for the first warm allocations.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "battle/battle_event.h"
#include "battle/battle_manager.h"
#include "battle/bullet.h"
#include "battle/cam_follow.h"
#include "battle/character.h"
#include "battle/dino_event.h"
#include "battle/dinosaur.h"
#include "battle/drop_money.h"
#include "battle/weapon_event.h"
#include "content/scenes.h"
#include "engine/anim/animator.h"
#include "engine/app/application.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/analytics.h"
#include "progress/global_config.h"
#include "progress/remote_config.h"
#include "tests/support/alloc_counter.h"
#include "ui/ui_controller.h"

// Allocation counting ----------------------------------------------------------------

namespace {
bool g_trace = false;
int g_traced = 0;
// Between the end of the input phase and the end of the animation phase: the
// fixed steps (physics, FixedUpdate) and the animation events of a frame.
bool g_inFixed = false;
size_t g_fixedAllocs = 0;

void OnAllocation(std::size_t n) {
  if (!g_inFixed) return;
  ++g_fixedAllocs;
  if (g_trace && g_traced < 8) {
    ++g_traced;
    test_alloc::PrintBacktrace(n);
  }
}
}  // namespace

// The battle -------------------------------------------------------------------------

namespace {

constexpr float kStep = 0.02f;

LvData MixedLevel() {
  LvData level;
  for (int i = 0; i < 15; ++i) {
    // Same strength on both sides, arranged differently so the fight takes a while.
    int allyLv = 1 + (i * 3) % 10;
    int enemyLv = 1 + (i * 7) % 10;
    level.liAOData.push_back({i % 2 ? "CHARACTER" : "DINOSAUR", allyLv, i});
    level.liEOData.push_back({i % 3 ? "DINOSAUR" : "CHARACTER", enemyLv, i});
  }
  return level;
}

// The battle alone: anchors, camera, pools of simple unit templates with
// colliders, bodies, animators raising "Attack", materials, explosions and
// bars; settings and store objects; no HUD and no scenery.
class HeadlessSettings : public RemoteConfig {
 public:
  void OnStartHook() override {}
};

std::shared_ptr<eng::AnimatorController> Controller(bool dino) {
  auto c = std::make_shared<eng::AnimatorController>();
  int l = c->AddLayer("Base");
  c->AddState(l, {"Idle", 1.f, true, {}, nullptr});
  if (dino) {
    c->AddState(l, {"Attack", 1.25f, false, {{0.25f, "Attack"}}, nullptr});
    c->AddState(l, {"Run", 0.6f, true, {}, nullptr});
  } else {
    c->AddState(l, {"Attack", 0.9f, true, {{0.6f, "Attack"}}, nullptr});
  }
  c->AddState(l, {"Die", 0.8f, false, {}, nullptr});
  c->AddState(l, {"Victory", 1.f, true, {}, nullptr});
  c->SetDefaultState(l, "Idle");
  return c;
}

void BuildHeadlessBattleScene() {
  auto* rc = eng::GameObject::Create("RemoteConfig")->AddComponent<HeadlessSettings>();
  rc->configLvDesign.liLvData.assign(1, LvData{});
  auto* gc = eng::GameObject::Create("GlobalConfig")->AddComponent<GlobalConfig>();
  (void)gc;
  auto* camObj = eng::GameObject::Create("Main Camera");
  camObj->transform().SetPosition({0.f, 11.f, -13.f});
  camObj->transform().LookAt({0.f, 0.f, 0.5f});
  auto* cam = camObj->AddComponent<eng::Camera>();
  auto* ground = eng::GameObject::Create("ground");
  auto* follow = camObj->AddComponent<CamFollow>();
  follow->ground = &ground->transform();

  auto normal = eng::Material::Create("normal"), outline = eng::Material::Create("outline"),
       flash = eng::Material::Create("flash");
  auto dinoCtrl = Controller(true), charCtrl = Controller(false);
  auto clip = std::make_shared<eng::AudioClip>();
  clip->samples.assign(441, 0.f);
  auto makeUnit = [=](bool dino) {
    auto* go = eng::GameObject::Create(dino ? "Dino" : "Warrior");
    auto* col = go->AddComponent<eng::CapsuleCollider>();
    go->AddComponent<eng::Rigidbody>();
    auto* center = eng::GameObject::Create("center", &go->transform());
    center->transform().SetLocalPosition({0.f, 0.6f, 0.f});
    auto* model = eng::GameObject::Create("model", &go->transform());
    auto* mesh = model->AddComponent<eng::MeshRenderer>();
    mesh->sharedMaterial = normal;
    auto* anim = model->AddComponent<eng::Animator>();
    anim->controller = dino ? dinoCtrl : charCtrl;
    auto* hpObj = eng::GameObject::Create("hp", &go->transform());
    auto* bar = hpObj->AddComponent<eng::ui::Image>();
    auto* efx = go->AddComponent<eng::ParticleSystem>();
    efx->playOnAwake = false;
    auto* audio = go->AddComponent<eng::AudioSource>();
    auto fill = [&](auto* u) {
      u->audioSource = audio;
      u->atkSound = u->spawnSound = u->mergeSound = clip;
      u->center = &center->transform();
      u->col = col;
      u->mesh = mesh;
      u->normal = normal;
      u->outline = outline;
      u->getDmg = flash;
      u->explosionEfx = efx;
      u->anim = anim;
      u->hpObj = hpObj;
      u->hpBar = bar;
    };
    if (dino) {
      auto* d = go->AddComponent<Dinosaur>();
      fill(d);
      d->atkRange = 1.4f;
      model->AddComponent<DinoEvent>()->dinosaur = d;
    } else {
      auto* c = go->AddComponent<Character>();
      fill(c);
      auto* hook = eng::GameObject::Create("hook", &model->transform());
      hook->transform().SetLocalPosition({0.f, 0.9f, 0.6f});
      c->hook = &hook->transform();
      model->AddComponent<WeaponEvent>()->character = c;
    }
    return go;
  };
  for (int lv = 1; lv <= 10; ++lv) {
    eng::Pool().Register(
        "DinoLv" + std::to_string(lv), [=] { return makeUnit(true); }, 16, true);
    eng::Pool().Register(
        "CharacterLv" + std::to_string(lv), [=] { return makeUnit(false); }, 16, true);
    eng::Pool().Register(
        "BulletLv" + std::to_string(lv),
        [] {
          auto* go = eng::GameObject::Create("Bullet");
          go->AddComponent<Bullet>()->colAtk = 0.3f;
          return go;
        },
        16, true);
  }
  eng::Pool().Register(
      "DropMoney",
      [] {
        auto* go = eng::GameObject::Create("DropMoney");
        auto* text = go->AddComponent<eng::ui::Text>();
        go->AddComponent<DropMoney>()->money = text;
        return go;
      },
      32, true);
  for (const char* name : {"summon_vfx", "merge_vfx", "HitEfx"})
    eng::Pool().Register(
        name, [name] { return eng::GameObject::Create(name); }, 4, true);

  auto* bmObj = eng::GameObject::Create("BattleManager");
  auto* bm = bmObj->AddComponent<BattleManager>();
  bmObj->AddComponent<BattleEvent>();
  bm->cam = cam;
  bm->camFollow = follow;
  for (int i = 0; i < 15; ++i) {
    auto* a = eng::GameObject::Create("ally");
    a->transform().SetPosition({(i % 5 - 2) * 1.5f, 0.f, -1.7f - (i / 5) * 1.55f});
    bm->liAllyPos.push_back(&a->transform());
    auto* e = eng::GameObject::Create("enemy");
    e->transform().SetPosition({(i % 5 - 2) * 1.5f, 0.f, 1.7f + (i / 5) * 1.55f});
    bm->liEnemyPos.push_back(&e->transform());
  }
  bm->cube = &eng::GameObject::Create("cube")->transform();
  bm->pointSelect = &eng::GameObject::Create("pointSelect")->transform();
  bm->grid = eng::GameObject::Create("grid");
  bm->worldCanvas = &eng::GameObject::Create("worldCanvas")->transform();
  bm->curveScale = eng::AnimationCurve::Linear(0, 0, 1, 1);
}

class Battle {
 public:
  // `scene`: a registered scene name, or empty for the headless battle scene.
  explicit Battle(const std::string& scene) {
    eng::Log::SetQuiet(true);
    eng::Application::SetHeadless(true);
    eng::Application::SetScreen(1080, 1920);
    eng::Audio::Start(true);
    eng::Prefs::Install(std::make_unique<eng::Prefs>(":memory:"));
    eng::Prefs::Get().SetInt("tutorial_step", 3);
    platform::Analytics::Install(std::make_unique<platform::DesktopAnalytics>(""));
    engine_ = std::make_unique<eng::Engine>();
    engine_->random().Seed(42);
    content::RegisterScenes();
    engine_->scenes().Register("HeadlessBattle", BuildHeadlessBattleScene);
    engine_->LoadSceneNow(scene.empty() ? "HeadlessBattle" : scene);
    for (int i = 0; i < 10; ++i) engine_->Step(kStep);
    engine_->AddSystem(eng::Phase::Input, [] { g_inFixed = true; });
    engine_->AddSystem(eng::Phase::Animation, [] { g_inFixed = false; });
  }
  ~Battle() {
    engine_.reset();
    platform::Analytics::Install(nullptr);
    eng::Prefs::Install(nullptr);
    eng::Audio::Stop();
  }

  bool ready() const { return BattleManager::instance && RemoteConfig::instance; }

  // Fresh formations, Fight, frames until the end. Returns the simulated seconds.
  double RunOnce(bool countAllocs, size_t& allocs, int& frames, double& wall) {
    BattleManager* bm = BattleManager::instance;
    bm->ResetData();
    RemoteConfig::instance->configLvDesign.liLvData.assign(1, MixedLevel());
    eng::Prefs::Get().SetInt("lv", 0);
    bm->Prepare();
    if (UIController::instance) {
      UIController::instance->OnClickFight();
    } else {
      bm->state = G_STATE::BATTLE;
      bm->ActiveObjCol();
      bm->ActiveBattle();
    }
    frames = 0;
    allocs = 0;
    g_fixedAllocs = 0;
    double simulated = 0;
    auto t0 = std::chrono::steady_clock::now();
    while (bm->state == G_STATE::BATTLE && simulated < 600) {
      size_t stepAllocs = 0;
      if (countAllocs) {
        test_alloc::Counter counter;
        engine_->Step(kStep);
        stepAllocs = counter.count();
      } else {
        engine_->Step(kStep);
      }
      // The step that ends the fight writes its log line; counted apart.
      (bm->state == G_STATE::BATTLE ? allocs : endAllocs_) += stepAllocs;
      simulated += kStep;
      ++frames;
    }
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    fixedAllocs_ += g_fixedAllocs;
    // Let the last projectiles and coin labels finish so the pools hold them again.
    for (int i = 0; i < 150; ++i) engine_->Step(kStep);
    return simulated;
  }

  size_t endAllocs_ = 0;
  size_t fixedAllocs_ = 0;  // of which in fixed steps and animation events

 private:
  std::unique_ptr<eng::Engine> engine_;
};

void RunBattles(benchmark::State& state, const std::string& scene) {
  Battle battle(scene);
  if (!battle.ready()) {
    state.SkipWithError("the play scene has no battle controller");
    return;
  }
  g_trace = std::getenv("BENCH_BATTLE_TRACE") != nullptr;
  test_alloc::SetHook(OnAllocation);
  size_t allocs = 0;
  int frames = 0;
  double w = 0;
  battle.RunOnce(false, allocs, frames, w);  // warms every pool
  battle.endAllocs_ = 0;
  battle.fixedAllocs_ = 0;
  double simulated = 0, wall = 0;
  size_t warmAllocs = 0;
  int warmFrames = 0;
  for (auto _ : state) {
    simulated += battle.RunOnce(true, allocs, frames, w);
    wall += w;
    warmAllocs += allocs;
    warmFrames += frames;
  }
  state.counters["sim_s_per_battle"] = simulated / static_cast<double>(state.iterations());
  state.counters["x_realtime"] = wall > 0 ? simulated / wall : 0;
  state.counters["frames"] = warmFrames;
  state.counters["allocs_per_step"] = warmFrames ? static_cast<double>(warmAllocs) / warmFrames : 0;
  state.counters["allocs_total"] = static_cast<double>(warmAllocs);
  state.counters["allocs_ending_steps"] = static_cast<double>(battle.endAllocs_);
  state.counters["allocs_in_fixed_steps"] = static_cast<double>(battle.fixedAllocs_);
}
// The battle on its own: what the rules and the engine core cost.
void BM_Battle15v15(benchmark::State& state) {
  RunBattles(state, "");
}
// The same fight on the real play scene with the HUD, bars and scenery.
void BM_Battle15v15_PlayScene(benchmark::State& state) {
  RunBattles(state, "GamePlay");
}
BENCHMARK(BM_Battle15v15)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Battle15v15_PlayScene)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
