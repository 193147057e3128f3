// Script step {"app_state": "background" | "foreground"}: the app leaves or
// comes back to the screen, as the window's minimise and hide events do.
#include "app/script/scenario.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace app {
namespace {

const bool kAppState = RegisterStep("app_state", [](const eng::Json& v) -> StepParse {
  if (!v.is_string() || (v != "background" && v != "foreground"))
    return std::string("expected \"background\" or \"foreground\"");
  const bool background = v == "background";
  return MakeStep([background](StepContext&) {
    eng::LogInfo("script", "app to the {}", background ? "background" : "foreground");
    eng::Engine::current().Pause(background);
    return StepStatus::doneAfterFrame();
  });
});

}  // namespace
}  // namespace app
