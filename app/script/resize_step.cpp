// Script step {"resize": [width, height]}: the window is resized to that
// drawable size, as a player dragging its border does (headless: the screen
// the layout sees). Also the "screen" section of the state dump.
#include "app/dump/state_dump.h"
#include "app/script/scenario.h"
#include "engine/app/application.h"
#include "engine/core/log.h"

namespace app {
namespace {

constexpr int kMaxSide = 16384;

const bool kResize = RegisterStep("resize", [](const eng::Json& v) -> StepParse {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer() ||
      v[0] < 1 || v[1] < 1 || v[0] > kMaxSide || v[1] > kMaxSide)
    return fmt::format("expected [width, height], whole pixels 1 to {}", kMaxSide);
  const int w = v[0].get<int>(), h = v[1].get<int>();
  return MakeStep([w, h](StepContext& ctx) {
    eng::LogInfo("script", "resize to {}x{}", w, h);
    if (ctx.resize) ctx.resize(w, h);
    return StepStatus::doneAfterFrame();
  });
});

eng::Json ScreenSection() {
  const eng::Rect safe = eng::Application::safeArea();
  return {{"width", eng::Application::screenWidth()},
          {"height", eng::Application::screenHeight()},
          {"dpi", eng::Application::dpi()},
          {"safeArea", {safe.x, safe.y, safe.width, safe.height}}};
}

const bool kScreenSection = RegisterDumpSection("screen", ScreenSection);

}  // namespace
}  // namespace app
