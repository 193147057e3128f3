// Tapping a named UI element or a screen point from a script.
#include "app/script/press_step.h"

#include <functional>
#include <optional>

#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_query.h"

namespace app {
namespace {

using Locate = std::function<std::optional<glm::vec2>()>;

// One tap spread over two ticks: the first finds the point and presses, the second releases.
// `locate_` hides whether the point comes from a name, an object or fixed coordinates.
class PressStep : public Step {
 public:
  PressStep(Locate locate, std::string whenMissing)
      : locate_(std::move(locate)), whenMissing_(std::move(whenMissing)) {}
  StepStatus Tick(StepContext&) override {
    if (!down_) {
      if (TitleCoversScreen()) return StepStatus::running();
      auto centre = locate_();
      if (!centre) return StepStatus::failed(whenMissing_);
      // Kept so the release lands where the press did, even if the element moves or vanishes in
      // between.
      pos_ = *centre;
      down_ = true;
      eng::Input::FeedDown(pos_);
      return StepStatus::running();
    }
    eng::Input::FeedUp(pos_);
    return StepStatus::doneAfterFrame();
  }

 private:
  Locate locate_;
  std::string whenMissing_;
  glm::vec2 pos_{0};
  bool down_ = false;
};

}  // namespace

std::unique_ptr<Step> MakePressStep(std::string name, std::string whenMissing) {
  // The name is looked up when the step starts, so the element need not exist at parse time.
  return std::make_unique<PressStep>([name] { return eng::ui::ScreenCenter(name); },
                                     std::move(whenMissing));
}

std::unique_ptr<Step> MakePressStep(eng::Ref<eng::GameObject> target, std::string whenMissing) {
  return std::make_unique<PressStep>(
      [target]() -> std::optional<glm::vec2> {
        if (!target || !target->activeInHierarchy()) return std::nullopt;
        auto* rt = target->GetComponent<eng::ui::RectTransform>();
        if (!rt) return std::nullopt;
        const eng::Rect r = eng::ui::ScreenRect(rt);
        if (r.width <= 0 || r.height <= 0) return std::nullopt;
        // The centre: x 100 with width 40 gives 120.
        return glm::vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
      },
      std::move(whenMissing));
}

std::unique_ptr<Step> MakeTapStep(glm::vec2 topLeft) {
  // This locator always returns a point, so the failure text is not used.
  return std::make_unique<PressStep>(
      [topLeft]() -> std::optional<glm::vec2> { return TopLeftToEngine(topLeft); }, "");
}

}  // namespace app
