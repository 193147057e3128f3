// The SDL2 host over the window: real frame times (clamped), a frame rate
// cap for displays without vsync, and the SDL2 sound device (opened once the
// first frame is shown).

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/gl/atlas_cache.h"
#include "engine/gl/renderer.h"
#include "engine/host/backend.h"
#include "engine/sdl/sdl_window.h"

namespace eng::sdl {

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
    gl::SetAtlasCacheDir(options.cacheDir);
    if (!OpenWindow(window, error)) return false;
    // The sound device opens after the first frame is shown (a start-up
    // cost nobody sees); until then plays are counted, not heard.
    Audio::Start(nullptr);
    return true;
  }

  bool PumpEvents() override {
    // Frame time counts from the first pass of the loop, not from start-up.
    if (!last_) last_ = Clock::now();
    return sdl::PumpEvents();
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
    Present();
    if (!soundOpened_) {
      soundOpened_ = true;
      Audio::UseDevice(backend::MakeAudioDevice());
    }
    auto spent = std::chrono::duration<double>(Clock::now() - frameStart_).count();
    if (!uncapped_ && spent < kMinFrameSeconds)
      std::this_thread::sleep_for(std::chrono::duration<double>(kMinFrameSeconds - spent));
  }

  double fixedStep() const override { return 0; }
  bool drawsFrames() const override { return true; }
  bool SaveScreenshot(const std::string& path, std::string& error) override {
    return gl::SaveScreenshot(path, error);
  }
  void Resize(int width, int height) override { ResizeWindow(width, height); }

  void Shutdown() override {
    Audio::Stop();
    CloseWindow();
  }

  DrawCounts lastFrameCounts() const override {
    const gl::FrameStats f = gl::LastFrameStats();
    return {f.drawCalls, f.blits, f.triangles, f.viewMoved};
  }

 private:
  std::optional<Clock::time_point> last_;
  Clock::time_point frameStart_;
  bool uncapped_ = false;
  bool soundOpened_ = false;
};

}  // namespace

}  // namespace eng::sdl

namespace eng {

std::unique_ptr<Host> backend::MakeWindowHost() {
  return std::make_unique<sdl::SdlHost>();
}

}  // namespace eng

// The window module's entry (LoadWindowHost looks it up by this name).
extern "C" __attribute__((visibility("default"))) eng::Host* fc_window_host_new() {
  return eng::backend::MakeWindowHost().release();
}
