// Frame cost of the windowed demo scene against a bare frame (clear, copy to
// the window, swap) in the same run, on whatever GL the display offers (Mesa
// llvmpipe under Xvfb). Run under a display: xvfb-run -a bench_render
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "content/demo_scene.h"
#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gl/backend.h"
#include "engine/prefs/prefs.h"

namespace {

constexpr float kDt = 1.f / 60.f;

// One engine with the window's renderer attached; the scene is built by `build`.
template <class Build>
void RunFrames(benchmark::State& state, Build build) {
  eng::Log::SetQuiet(true);
  eng::Prefs::Install(std::make_unique<eng::Prefs>(":memory:"));
  {
    eng::Engine engine;
    std::string error;
    if (!eng::gl::Start({}, error)) {
      state.SkipWithError(("no window: " + error + " (run under xvfb-run -a)").c_str());
      eng::Prefs::Install(nullptr);
      return;
    }
    SDL_GL_SetSwapInterval(0);  // measure drawing, not the display's refresh
    build();
    for (int i = 0; i < 30; ++i) {  // settle: first uploads, glyph atlases
      eng::gl::PumpEvents();
      engine.Step(kDt);
      eng::gl::Present();
    }
    for (auto _ : state) {
      eng::gl::PumpEvents();
      engine.Step(kDt);
      eng::gl::Present();
    }
    auto stats = eng::gl::LastFrameStats();
    state.counters["draws"] = stats.drawCalls;
    state.counters["particles"] = stats.particles;
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  }
  eng::gl::Shutdown();
  eng::Prefs::Install(nullptr);
}

// Nothing in the scene: the frame clears, copies its target to the window and swaps.
void BM_BareFrame(benchmark::State& state) {
  RunFrames(state, [] {});
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The demo: lit shapes, shadows, particles, world and screen canvases.
void BM_DemoFrame(benchmark::State& state) {
  RunFrames(state, [] { content::BuildDemoScene(); });
}
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
