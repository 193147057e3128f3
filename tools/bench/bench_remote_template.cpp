// Cost of a settings template just under the size limit, of many short keys
// (the case that froze the loading screen): its parse, which the client runs
// on its fetch worker, and the merge of that many members on the main
// thread, which must stay within a frame or two (~50 ms).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/progress/remote_config.h"
#include "platform/config_template.h"

namespace {

// Keys "k0", "k1", ... up to the limit, and one setting at the end.
std::string LargeTemplate(const char* value) {
  std::string t = "{";
  for (int i = 0; t.size() + 64 < platform::kMaxTemplateBytes; ++i)
    t += fmt::format("\"k{}\":{},", i, value);
  return t + R"("StartCoin":"800"})";
}

void BM_ParseLargeTemplate(benchmark::State& state) {
  const std::string text = LargeTemplate("1");
  for (auto _ : state) {
    std::string why;
    auto t = platform::ParseConfigTemplate(text, why);
    benchmark::DoNotOptimize(t);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseLargeTemplate)->Unit(benchmark::kMillisecond);

// A settings group of as many members, merged into the settings.
void BM_MergeLargeGroup(benchmark::State& state) {
  eng::Log::SetQuiet(true);
  eng::Log::SetMinLevel(eng::LogLevel::Error);
  eng::Engine engine;
  eng::Prefs::Install(std::make_unique<eng::Prefs>(":memory:"));
  auto* rc = eng::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
  SettingsGroup group;
  RemoteConfigSDK::ParseSettingsGroup(LargeTemplate("1"), group);
  for (auto _ : state) {
    std::vector<std::string> unknown;
    rc->MergePreKeys(group, "", &unknown);
    benchmark::DoNotOptimize(unknown);
  }
  state.counters["members"] = double(group.size());
  eng::Prefs::Install(nullptr);
}
BENCHMARK(BM_MergeLargeGroup)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
