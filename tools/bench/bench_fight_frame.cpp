// bench_fight_frame: the windowed frame of a 15 v 15 fight on the real play
// scene (level index 58, 15 enemies of levels 8 and 9, against 15 allies of
// mixed kinds and levels), with vsync off, on whatever GL the display offers
// (Mesa llvmpipe under Xvfb). Reports draw calls per frame beside the time.
// Run under a display: xvfb-run -a -s "-screen 0 1080x1920x24" bench_fight_frame
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/scenes/scenes.h"
#include "engine/app/application.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gl/renderer.h"
#include "engine/prefs/prefs.h"
#include "engine/sdl/sdl_window.h"
#include "game/battle/battle_manager.h"
#include "game/ui/ui_controller.h"
#include "platform/desktop/analytics_desktop.h"

namespace {

constexpr float kDt = 1.f / 60.f;

std::string Formation() {
  std::string s = R"({"liAOData":[)";
  for (int i = 0; i < 15; ++i) {
    if (i) s += ",";
    s += R"({"type":")" + std::string(i % 2 ? "CHARACTER" : "DINOSAUR") + R"(","lv":)" +
         std::to_string(1 + (i * 3) % 10) + R"(,"posIndex":)" + std::to_string(i) + "}";
  }
  return s + "]}";
}

void StartFight() {
  BattleManager::instance->ResetData();
  BattleManager::instance->Prepare();
  UIController::instance->OnClickFight();
}

void BM_Fight15v15Frame(benchmark::State& state) {
  eng::Log::SetQuiet(true);
  eng::Audio::Start(nullptr);
  eng::Prefs::Install(std::make_unique<eng::Prefs>(":memory:"));
  auto& prefs = eng::Prefs::Get();
  prefs.SetInt("tutorial_step", 3);
  prefs.SetInt("is_cache_irc_consent", 1);
  prefs.SetInt("is_show_rate", 1);
  prefs.SetInt("is_show_daily_gift", 1);
  prefs.SetInt("lv", 58);
  prefs.SetString("AllyData", Formation());
  platform::Analytics::Install(std::make_unique<platform::DesktopAnalytics>(""));
  {
    eng::Engine engine;
    engine.random().Seed(42);
    std::string error;
    if (!eng::sdl::OpenWindow({1080, 1920, "bench"}, error)) {
      state.SkipWithError(("no window: " + error + " (run under xvfb-run -a)").c_str());
    } else {
      SDL_GL_SetSwapInterval(0);
      content::RegisterScenes();
      engine.LoadSceneNow("GamePlay");
      auto frame = [&] {
        eng::sdl::PumpEvents();
        engine.Step(kDt);
        eng::sdl::Present();
      };
      for (int i = 0; i < 30; ++i) frame();
      StartFight();
      for (int i = 0; i < 30; ++i) frame();  // units closing in, first shots
      double draws = 0, blits = 0;
      for (auto _ : state) {
        if (BattleManager::instance->state != G_STATE::BATTLE) {
          state.PauseTiming();
          StartFight();
          for (int i = 0; i < 30; ++i) frame();
          state.ResumeTiming();
        }
        frame();
        draws += eng::gl::LastFrameStats().drawCalls;
        blits += eng::gl::LastFrameStats().blits;
      }
      state.counters["draws"] = state.iterations() ? draws / state.iterations() : 0;
      state.counters["blits"] = state.iterations() ? blits / state.iterations() : 0;
    }
  }
  eng::sdl::CloseWindow();
  platform::Analytics::Install(nullptr);
  eng::Prefs::Install(nullptr);
  eng::Audio::Stop();
}
BENCHMARK(BM_Fight15v15Frame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

}  // namespace

BENCHMARK_MAIN();
