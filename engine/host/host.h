// The device side of a run: a window with a GL context and a sound device,
// or none of them. The runner drives one host through a single frame loop:
//
//   host->Start(options, error);        // after the engine exists
//   while (host->PumpEvents()) {        // platform events into the engine
//     engine.Step(host->BeginFrame());  // seconds this frame covers
//     host->EndFrame();                 // show the frame, pace the loop
//   }
//   host->Shutdown();                   // after the engine is gone
//
// MakeHeadlessHost (here) runs without any device at a fixed step; the
// windowed backend's host (engine/host/backend.h, engine/sdl/ on the
// desktop) opens the window. Another platform implements the same list.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

struct HostOptions {
  int width = 540, height = 1170;  // window size in screen points
  std::string title;               // window title
  bool uncapped = false;           // no frame cap and no vsync, for measuring
  int msaa = -1;                   // samples per pixel; -1: the renderer chooses
  std::string cacheDir;            // baked atlases kept between runs; empty: none
};

// What the last shown frame drew, counted by the renderer (zero headless).
struct DrawCounts {
  int drawCalls = 0;
  int blits = 0;  // framebuffer copies
  int64_t triangles = 0;
  bool viewMoved = false;  // the 3D view differs from the previous frame's
};

class Host {
 public:
  virtual ~Host() = default;
  // "headless" or the backend's name, for log lines.
  virtual const char* name() const = 0;
  // Runner, once after the engine exists: opens the devices and starts audio.
  // False with a reason when the host cannot run (no display).
  virtual bool Start(const HostOptions& options, std::string& error) = 0;
  // Runner, before every frame: feeds platform events to the engine. False
  // once the player closed the window.
  virtual bool PumpEvents() = 0;
  // Runner, right before Engine::Step: seconds of frame time this frame.
  virtual double BeginFrame() = 0;
  // Runner, after Engine::Step: shows the frame and paces the loop.
  virtual void EndFrame() = 0;
  // The fixed frame step, or 0 when frames follow real time.
  virtual double fixedStep() const = 0;
  // True when frames are drawn, so SaveScreenshot can succeed.
  virtual bool drawsFrames() const = 0;
  // Scenario screenshot step: PNG of the last drawn frame; false with a reason.
  virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
  // Scenarios and replays: a window asks for this drawable size (the screen
  // follows when the window has changed); headless, the screen is set now.
  virtual void Resize(int width, int height) = 0;
  // Runner, at exit (after the engine is gone is fine): audio and devices off.
  virtual void Shutdown() = 0;
  // --frame-stats, after EndFrame: the renderer's counts of that frame.
  virtual DrawCounts lastFrameCounts() const { return {}; }
};

// No window, GPU or sound device (audio runs on the null backend); every
// frame is `step` seconds.
std::unique_ptr<Host> MakeHeadlessHost(double step);

// The windowed backend's host. On the desktop the backend and the renderer
// are a module (libfc_window.so beside the program) loaded here, so a
// headless run never maps SDL, GL or the window system's libraries; nullptr
// with the reason when it cannot be loaded.
std::unique_ptr<Host> LoadWindowHost(std::string& error);

}  // namespace eng
