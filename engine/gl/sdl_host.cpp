// The SDL2 host over the window backend: real frame times (clamped), a frame
// rate cap for displays without vsync, and the SDL2 sound device.
#include "engine/gl/sdl_host.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/gl/backend.h"

namespace eng::gl {

namespace {

// Real frame times above this are clamped (a debugger stop, a dragged window).
constexpr double kMaxFrameSeconds = 0.1;
// Frames never run faster than this (no vsync under Xvfb).
constexpr double kMinFrameSeconds = 1.0 / 60.0;

class SdlHost final : public Host {
 public:
  using Clock = std::chrono::steady_clock;

  const char* name() const override { return "sdl"; }

  bool Start(const HostOptions& options, std::string& error) override {
    WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.title = options.title;
    window.vsync = !options.uncapped;
    window.msaa = options.msaa;
    uncapped_ = options.uncapped;
    if (!gl::Start(window, error)) return false;
    Audio::Start(false);
    return true;
  }

  bool PumpEvents() override {
    // Frame time counts from the first pass of the loop, not from start-up.
    if (!last_) last_ = Clock::now();
    return gl::PumpEvents();
  }

  double BeginFrame() override {
    frameStart_ = Clock::now();
    if (!last_) last_ = frameStart_;
    double dt = std::clamp(std::chrono::duration<double>(frameStart_ - *last_).count(), 0.0,
                           kMaxFrameSeconds);
    last_ = frameStart_;
    return dt;
  }

  void EndFrame() override {
    gl::Present();
    auto spent = std::chrono::duration<double>(Clock::now() - frameStart_).count();
    if (!uncapped_ && spent < kMinFrameSeconds)
      std::this_thread::sleep_for(std::chrono::duration<double>(kMinFrameSeconds - spent));
  }

  double fixedStep() const override { return 0; }
  bool drawsFrames() const override { return true; }
  bool SaveScreenshot(const std::string& path, std::string& error) override {
    return gl::SaveScreenshot(path, error);
  }
  void Resize(int width, int height) override { gl::ResizeWindow(width, height); }

  void Shutdown() override {
    Audio::Stop();
    gl::Shutdown();
  }

 private:
  std::optional<Clock::time_point> last_;
  Clock::time_point frameStart_;
  bool uncapped_ = false;
};

}  // namespace

std::unique_ptr<Host> MakeSdlHost() {
  return std::make_unique<SdlHost>();
}

}  // namespace eng::gl
