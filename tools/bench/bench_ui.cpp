// bench_ui: the frame cost of the real play scene ("GamePlay") headless, at
// 60 frames per second, waiting in PREPARE with no finger on the screen (on
// the first level, and on level index 59 with a full grid) and with a finger
// held and moving (the fight itself is measured by bench_battle).
// Heap allocations per warm frame are counted by a replaced operator new;
// BENCH_UI_TRACE=1 prints a backtrace for the first few of them.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/scenes/scenes.h"
#include "engine/app/application.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/battle_manager.h"
#include "game/ui/ui_controller.h"
#include "platform/analytics.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/headless_game.h"

// Allocation counting ----------------------------------------------------------------

namespace {
int g_traced = 0;

// BENCH_UI_TRACE=1: where do warm-frame allocations come from?
void TraceAllocation(std::size_t n) {
  if (g_traced >= 6) return;
  ++g_traced;
  test_alloc::PrintBacktrace(n);
}
}  // namespace

// The play scene -----------------------------------------------------------------------

namespace {

constexpr float kDt = 1.f / 60.f;

class PlayScene {
 public:
  // `level`: the stored level index; above 0 the grid is full of level-9 units.
  explicit PlayScene(int level = 0) : engine_(&game_.engine()) {
    if (level > 0) {
      std::string formation = R"({"liAOData": [)";
      for (int i = 0; i < 15; ++i)
        formation += fmt::format(R"({}{{"type": "{}", "lv": 9, "posIndex": {}}})", i ? ", " : "",
                                 i % 2 ? "DINOSAUR" : "CHARACTER", i);
      eng::Prefs::Get().SetInt("lv", level);
      eng::Prefs::Get().SetString("AllyData", formation + "]}");
    }
    engine_->LoadSceneNow("GamePlay");
    Step(30);
  }
  bool ready() const { return BattleManager::instance && UIController::instance; }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->Step(kDt);
  }
  size_t rects() const {
    size_t n = 0;
    std::vector<eng::ui::RectTransform*> all;
    for (eng::GameObject* r : engine_->roots()) r->GetComponentsInChildren(all, true);
    n = all.size();
    return n;
  }

 private:
  test_support::HeadlessGame game_;
  eng::Engine* engine_;
};

// Runs `frame` per iteration; counts allocations over the timed frames.
template <class Frame>
void Measure(benchmark::State& state, PlayScene& scene, Frame frame) {
  test_alloc::SetHook(std::getenv("BENCH_UI_TRACE") ? TraceAllocation : nullptr);
  size_t allocs = 0;
  for (auto _ : state) {
    test_alloc::Counter counter;
    frame();
    allocs += counter.count();
  }
  test_alloc::SetHook(nullptr);
  state.counters["allocs_per_frame"] =
      state.iterations() ? static_cast<double>(allocs) / state.iterations() : 0;
  state.counters["rects"] = static_cast<double>(scene.rects());
}

// PREPARE, nobody touching the screen: what the HUD costs when nothing happens.
void BM_PlaySceneIdleFrame(benchmark::State& state) {
  PlayScene scene;
  if (!scene.ready()) return state.SkipWithError("the play scene did not build");
  Measure(state, scene, [&] { scene.Step(); });
}
BENCHMARK(BM_PlaySceneIdleFrame)->Unit(benchmark::kMicrosecond);

// The same late in the game: level index 59, fifteen allies and their bars.
void BM_PlaySceneIdleFrameLevel59(benchmark::State& state) {
  PlayScene scene(59);
  if (!scene.ready()) return state.SkipWithError("the play scene did not build");
  Measure(state, scene, [&] { scene.Step(); });
}
BENCHMARK(BM_PlaySceneIdleFrameLevel59)->Unit(benchmark::kMicrosecond);

// A finger held on the upper field, sliding left and right: every frame has a
// pointer move to hit-test against the HUD.
void BM_PlaySceneFingerFrame(benchmark::State& state) {
  PlayScene scene;
  if (!scene.ready()) return state.SkipWithError("the play scene did not build");
  eng::Input::FeedDown({540, 1500});
  scene.Step();
  int i = 0;
  Measure(state, scene, [&] {
    float x = 340.f + static_cast<float>(i++ % 400);
    eng::Input::FeedMove({x, 1500});
    scene.Step();
  });
  eng::Input::FeedUp({540, 1500});
  scene.Step();
}
BENCHMARK(BM_PlaySceneFingerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
