// Tapping a named UI element from a script.
#include "app/press_step.h"

#include "engine/input/input.h"
#include "engine/ui/ui_query.h"

namespace app {
namespace {

// Takes two ticks: the first looks the element up and presses, the second releases. The position
// is kept from the first, so the release lands on the same point even if the element has moved or
// vanished meanwhile.
class PressStep : public Step {
 public:
  PressStep(std::string name, std::string whenMissing)
      : name_(std::move(name)), whenMissing_(std::move(whenMissing)) {}
  StepStatus Tick(StepContext&) override {
    if (!down_) {
      auto centre = eng::ui::ScreenCenter(name_);
      // Fails before any input is fed, so no press is left without its release.
      if (!centre) return StepStatus::failed(whenMissing_);
      pos_ = *centre;
      down_ = true;
      eng::Input::FeedDown(pos_);
      return StepStatus::running();
    }
    eng::Input::FeedUp(pos_);
    return StepStatus::doneAfterFrame();
  }

 private:
  std::string name_, whenMissing_;
  glm::vec2 pos_{0};
  bool down_ = false;
};

}  // namespace

std::unique_ptr<Step> MakePressStep(std::string name, std::string whenMissing) {
  return std::make_unique<PressStep>(std::move(name), std::move(whenMissing));
}

}  // namespace app
