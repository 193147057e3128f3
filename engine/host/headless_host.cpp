// The headless host: fixed frame step, null audio, nothing drawn.
#include "engine/app/application.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/host/host.h"

namespace eng {

namespace {

// Runs the frame loop with no devices: every frame reports the same step, so engine time depends
// on the number of frames and not on the clock. PumpEvents never asks to stop, so the loop's end
// has to come from elsewhere. Start brings audio up without a device and Shutdown stops it again.
class HeadlessHost final : public Host {
 public:
  explicit HeadlessHost(double step) : step_(step) {}

  const char* name() const override { return "headless"; }

  bool Start(const HostOptions&, std::string&) override {
    Application::SetHeadless(true);
    Audio::Start(nullptr);
    return true;
  }
  bool PumpEvents() override { return true; }
  double BeginFrame() override { return step_; }
  void EndFrame() override {}
  double fixedStep() const override { return step_; }
  bool drawsFrames() const override { return false; }
  bool SaveScreenshot(const std::string&, std::string& error) override {
    error = "a headless run draws no frames";
    return false;
  }
  void Resize(int width, int height) override { Application::SetScreen(width, height); }
  void Shutdown() override { Audio::Stop(); }

 private:
  double step_;
};

}  // namespace

std::unique_ptr<Host> MakeHeadlessHost(double step) {
  if (!(step > 0)) {  // also NaN
    // Logged before the fallback is assigned, so the message shows the refused value.
    LogWarning("host", "frame step {} refused; using 1/60 s", step);
    step = 1.0 / 60.0;
  }
  return std::make_unique<HeadlessHost>(step);
}

}  // namespace eng
