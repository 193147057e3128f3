// bench_battle: a headless 15 v 15 battle of mixed kinds and levels on the
// real play scene, run to its end. Reports how many times faster than real
// time it simulates, and the heap allocations per frame (one fixed step of
// 0.02 s each) once the pools are warm, counted by a replaced operator new.
// BENCH_BATTLE_TRACE=1 prints a backtrace for the first warm allocations.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "content/scenes/battle_scene.h"
#include "content/scenes/scene_settings.h"
#include "content/scenes/scenes.h"
#include "engine/app/application.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/battle/battle_manager.h"
#include "game/progress/global_config.h"
#include "game/progress/remote_config.h"
#include "game/ui/ui_controller.h"
#include "platform/analytics.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/headless_game.h"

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

// The battle alone: settings and store objects and the play scene's battle
// half (field, camera, unit and effect templates, pools, controller), built
// by the game's own helper; no HUD.
class HeadlessSettings : public RemoteConfig {
 public:
  void OnStartHook() override {}
};

void BuildHeadlessBattleScene() {
  auto* rc = eng::GameObject::Create("RemoteConfig")->AddComponent<HeadlessSettings>();
  content::ApplySceneSettings(*rc);
  rc->configLvDesign.liLvData.assign(1, LvData{});
  eng::GameObject::Create("GlobalConfig")->AddComponent<GlobalConfig>();
  content::BuildBattleControl(content::BuildBattleStage());
}

class Battle {
 public:
  // `scene`: a registered scene name, or empty for the headless battle scene.
  explicit Battle(const std::string& scene) : engine_(&game_.engine()) {
    engine_->scenes().Register("HeadlessBattle", BuildHeadlessBattleScene);
    engine_->LoadSceneNow(scene.empty() ? "HeadlessBattle" : scene);
    for (int i = 0; i < 10; ++i) engine_->Step(kStep);
    engine_->AddSystem(eng::Phase::Input, [] { g_inFixed = true; });
    engine_->AddSystem(eng::Phase::Animation, [] { g_inFixed = false; });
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
  test_support::HeadlessGame game_;
  eng::Engine* engine_;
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
