// The browser host: the browser calls one frame at a time (the runner's loop
// is driven from requestAnimationFrame), so frames follow its timing; the
// buffer is shown when the frame's call returns.
#include <emscripten.h>

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/gl/renderer.h"
#include "engine/host/backend.h"
#include "engine/web/web_canvas.h"

namespace eng::web {

namespace {

// Real frame times above this are clamped (a tab in the background).
constexpr double kMaxFrameSeconds = 0.1;

class WebHost final : public Host {
 public:
  const char* name() const override { return "web"; }

  bool Start(const HostOptions& options, std::string& error) override {
    CanvasOptions canvas;
    canvas.msaa = options.msaa;
    if (!OpenCanvas(canvas, error)) return false;
    Audio::Start(backend::MakeAudioDevice());
    return true;
  }

  bool PumpEvents() override {
    FollowCanvasSize();
    return true;
  }

  double BeginFrame() override {
    const double now = emscripten_get_now() / 1000.0;
    const double dt = last_ < 0 ? 0.0 : std::clamp(now - last_, 0.0, kMaxFrameSeconds);
    last_ = now;
    return dt;
  }

  void EndFrame() override {}
  double fixedStep() const override { return 0; }
  bool drawsFrames() const override { return true; }
  bool SaveScreenshot(const std::string& path, std::string& error) override {
    return gl::SaveScreenshot(path, error);
  }
  void Resize(int width, int height) override { ResizeCanvas(width, height); }

  void Shutdown() override {
    Audio::Stop();
    CloseCanvas();
  }

  DrawCounts lastFrameCounts() const override {
    const gl::FrameStats f = gl::LastFrameStats();
    return {f.drawCalls, f.blits, f.triangles, f.viewMoved};
  }

 private:
  double last_ = -1;
};

}  // namespace

}  // namespace eng::web

namespace eng {

std::unique_ptr<Host> backend::MakeWindowHost() {
  return std::make_unique<web::WebHost>();
}

}  // namespace eng
