// Cost of the preference store's frame-end commit: ~10 changed keys written
// in one transaction to a real file, as a busy frame of play does.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace {

std::string TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "fc_bench_prefs_XXXXXX").string();
  return mkdtemp(tmpl.data()) ? tmpl : ".";
}

// One frame: `changed` keys set, then the engine's frame end commits them.
void BM_FrameCommit(benchmark::State& state) {
  eng::Log::SetQuiet(true);
  const std::string dir = TempDir();
  const int changed = int(state.range(0));
  {
    eng::Engine engine;
    eng::Prefs::Install(std::make_unique<eng::Prefs>(dir + "/prefs.db"));
    eng::Prefs& prefs = eng::Prefs::Get();
    for (int i = 0; i < 200; ++i) prefs.SetInt("base" + std::to_string(i), i);  // a lived-in store
    prefs.Flush();
    int n = 0;
    for (auto _ : state) {
      ++n;
      for (int k = 0; k < changed; ++k) {
        if (k % 3 == 0) prefs.SetInt("int" + std::to_string(k), n);
        if (k % 3 == 1) prefs.SetFloat("float" + std::to_string(k), n * 1.5f);
        if (k % 3 == 2)
          prefs.SetString("AllyData" + std::to_string(k), std::string(120, 'a' + n % 26));
      }
      engine.Step(0.02f);
    }
    eng::Prefs::Install(nullptr);
  }
  std::filesystem::remove_all(dir);
  state.SetItemsProcessed(state.iterations() * changed);
}
BENCHMARK(BM_FrameCommit)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// A frame with nothing to write must cost next to nothing.
void BM_IdleFrame(benchmark::State& state) {
  eng::Log::SetQuiet(true);
  const std::string dir = TempDir();
  {
    eng::Engine engine;
    eng::Prefs::Install(std::make_unique<eng::Prefs>(dir + "/prefs.db"));
    for (auto _ : state) engine.Step(0.02f);
    eng::Prefs::Install(nullptr);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
