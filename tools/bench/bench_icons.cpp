// Cost of baking the game's icon atlas (once per GL context, before the
// first frame that shows an icon): the edge-only bake against evaluating
// every layer at every pixel.
#include <benchmark/benchmark.h>

#include "content/hud/icons.h"
#include "engine/gl/ui_icons.h"

namespace {

void BM_BakeIconAtlas(benchmark::State& state) {
  content::RegisterIcons();
  const auto bake =
      state.range(0) ? eng::gl::IconAtlas::Bake::EveryPixel : eng::gl::IconAtlas::Bake::NearEdges;
  for (auto _ : state) {
    eng::gl::IconAtlas atlas(bake);
    benchmark::DoNotOptimize(atlas.pixels().data());
  }
  state.SetLabel(state.range(0) ? "every pixel" : "near edges");
}
BENCHMARK(BM_BakeIconAtlas)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
