// Script steps that pace the run or act on the runner: wait, frames,
// advance_clock, dump, quit, screenshot.
#include <fmt/format.h>

#include <cmath>

#include "app/script/builtin_steps.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace app {

namespace {

// Frame times are floats; a wait counts as over within this margin so float
// rounding never costs an extra frame.
constexpr double kTimeSlack = 1e-4;

// Both ends of a wait must come from this one clock, or they could not be compared.
double Now() {
  return eng::Engine::current().time().unscaledTime;
}

// Waits seconds of frame time (the runner's clock: frames x dt headless).
// The game's time scale does not stretch it, so a paused game cannot hang a script.
class WaitStep : public Step {
 public:
  explicit WaitStep(double seconds) : seconds_(seconds) {}
  StepStatus Tick(StepContext&) override {
    if (!started_) {
      started_ = true;
      // The end is set on the first tick because steps are built while the script is parsed,
      // before their turn. A wait of 0.5 started at 10.0 ends at 10.5, and a frame at 10.49995
      // already passes.
      end_ = Now() + seconds_;
    }
    return Now() >= end_ - kTimeSlack ? StepStatus::done() : StepStatus::running();
  }

 private:
  double seconds_, end_ = 0;
  bool started_ = false;
};

// Each running result lets one frame go by. With 2 the ticks return running, running, done, and
// the next step starts within that third tick's pass; 0 costs no frame.
class FramesStep : public Step {
 public:
  explicit FramesStep(int64_t frames) : left_(frames) {}
  StepStatus Tick(StepContext&) override {
    if (left_ <= 0) return StepStatus::done();
    --left_;
    return StepStatus::running();
  }

 private:
  int64_t left_;
};

}  // namespace

StepKinds ControlSteps() {
  StepKinds k;
  k.emplace_back("wait", [](const eng::Json& v) -> StepParse {
    // An infinite end would never be reached, and every comparison with NaN is false, so either
    // value would leave the step running for good.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0)
      return std::string("expected seconds >= 0");
    return std::make_unique<WaitStep>(v.get<double>());
  });
  k.emplace_back("frames", [](const eng::Json& v) -> StepParse {
    // JSON written as 3.0 is a float and is refused, even though its value is whole.
    if (!v.is_number_integer() || v.get<int64_t>() < 0)
      return std::string("expected a whole number of frames >= 0");
    return std::make_unique<FramesStep>(v.get<int64_t>());
  });
  k.emplace_back("advance_clock", [](const eng::Json& v) -> StepParse {
    // There is no sign check: a negative number is accepted and handed to Advance as it is.
    if (!v.is_number() || !std::isfinite(v.get<double>())) return std::string("expected seconds");
    double s = v.get<double>();
    return MakeStep([s](StepContext&) {
      auto& clock = eng::Engine::current().wallClock();
      clock.Advance(s);
      eng::LogInfo("script", "local clock advanced {} s to {}", s, clock.Now().ToString());
      return StepStatus::done();
    });
  });
  k.emplace_back("dump", [](const eng::Json& v) -> StepParse {
    if (!v.is_string()) return std::string("expected a label string");
    std::string label = v.get<std::string>();
    return MakeStep([label](StepContext& ctx) {
      // The dump hook is optional; without one the step still counts as done.
      if (ctx.dump) ctx.dump(label);
      return StepStatus::done();
    });
  });
  k.emplace_back("quit", [](const eng::Json& v) -> StepParse {
    if (!v.is_boolean()) return std::string("expected true or false");
    bool quit = v.get<bool>();
    return MakeStep([quit](StepContext&) {
      if (quit) {
        eng::LogInfo("script", "quit");
        eng::Engine::current().Quit();
      }
      // Done, not doneAfterFrame: steps listed after "quit" are still ticked in the same pass.
      return StepStatus::done();
    });
  });
  k.emplace_back("screenshot", [](const eng::Json& v) -> StepParse {
    if (!v.is_string() || v.get<std::string>().empty()) return std::string("expected a file path");
    std::string path = v.get<std::string>();
    return MakeStep([path](StepContext& ctx) {
      // Skipped with a warning instead of failing, so one script can serve both headless and
      // windowed runs.
      if (ctx.headless || !ctx.screenshot) {
        eng::LogWarning("script", "screenshot '{}' skipped: headless run has no image", path);
        return StepStatus::done();
      }
      std::string error;
      // A failed save fails the step and so stops the script, unlike the skip above.
      if (!ctx.screenshot(path, error))
        return StepStatus::failed(fmt::format("screenshot '{}' failed: {}", path, error));
      eng::LogInfo("script", "screenshot saved to {}", path);
      return StepStatus::done();
    });
  });
  return k;
}

StepKinds BuiltinSteps() {
  StepKinds all = ControlSteps();
  for (auto& s : InputSteps()) all.push_back(std::move(s));
  return all;
}

}  // namespace app
