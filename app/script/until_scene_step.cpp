// The "until scene" step: polls the active scene, against a wall-clock limit.
#include "app/script/until_scene_step.h"

#include <fmt/format.h>

#include <chrono>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace app {
namespace {

// Waits by comparing the active scene's name with the wanted one on each Tick. ParseUntilScene
// cuts the name out of the step's text and builds the step; the clock starts at the first Tick, so
// time spent in earlier steps does not count against the limit.
class UntilSceneStep : public Step {
 public:
  explicit UntilSceneStep(std::string scene) : scene_(std::move(scene)) {}

  // Returning true keeps the step out of the frame-time deadline wrapper.
  bool TakeTimeout(double seconds) override {
    limit_ = seconds;
    return true;
  }

  StepStatus Tick(StepContext&) override {
    const auto now = std::chrono::steady_clock::now();
    if (!started_) {
      started_ = true;
      start_ = now;
    }
    auto& scenes = eng::Engine::current().scenes();
    // An unknown name fails at once instead of waiting out the limit.
    if (!scenes.Has(scene_)) return StepStatus::failed(fmt::format("until: no scene '{}'", scene_));
    // Tested before the limit, so with a limit of 60 a scene first seen active at 61 s still
    // passes.
    if (scenes.activeScene() == scene_) {
      eng::LogInfo("script", "scene '{}' is running after {:.2f} s", scene_,
                   std::chrono::duration<double>(now - start_).count());
      return StepStatus::done();
    }
    if (std::chrono::duration<double>(now - start_).count() >= limit_)
      return StepStatus::failed(
          fmt::format("until: scene '{}' not running after {} s (wall clock)", scene_, limit_));
    return StepStatus::running();
  }

 private:
  std::string scene_;
  double limit_ = kUntilSceneDefaultSeconds;
  bool started_ = false;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace

// `value` must already start with the prefix: its six characters are dropped unchecked, so "scene
// Loading" gives "Loading", and substr throws on shorter text.
StepParse ParseUntilScene(const std::string& value) {
  std::string scene = value.substr(std::string(kUntilScenePrefix).size());
  if (scene.empty() || scene.find_first_not_of(' ') == std::string::npos)
    return std::string("expected \"scene NAME\"");
  return std::make_unique<UntilSceneStep>(std::move(scene));
}

}  // namespace app
