// Window and GL seam used by the runner: SDL window, GL 3.3 core context and
// the renderer. A dozen functions, so another platform swaps in behind them.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/render/portrait.h"

namespace eng {
class GameObject;
}

namespace eng::gl {

struct WindowOptions {
  int width = 540, height = 1170;
  std::string title;
  bool vsync = true;
  // Samples per pixel of the frame; -1 chooses: none on a software renderer
  // (multisampling costs it most of the frame), 4 on a GPU.
  int msaa = -1;
};

// Runner, at start-up: opens the window and registers the renderer as the
// Render-phase system. False with a reason when no window can open.
bool Start(const WindowOptions& options, std::string& error);
// Runner, before every frame: window events into eng::Input (bottom-left
// pixels), focus to Engine::Pause, resize to Application::SetScreen. False
// once the window was closed.
bool PumpEvents();
// Runner, after every frame: shows the rendered frame.
void Present();
// Scenarios and replays: asks for a drawable of width x height pixels; the
// screen follows with the window's resize event.
void ResizeWindow(int width, int height);
// Scenario screenshot step: PNG of the last rendered frame.
bool SaveScreenshot(const std::string& path, std::string& error);
// Runner, at exit (after the engine is gone is fine).
void Shutdown();

using PortraitOptions = eng::PortraitOptions;
// The GL portrait renderer (engine/render/portrait.h); Start installs it as
// eng::RenderPortrait. 0 without a window or when the GL side fails (logged).
int RenderPortrait(GameObject* subject, const PortraitOptions& options);

// Benchmarks and diagnostics: the draw calls and framebuffer copies issued
// up to the last frame since the one before (portraits made between frames
// count too), and the particles of the last frame.
struct FrameStats {
  int drawCalls = 0;
  int blits = 0;
  int particles = 0;
};
FrameStats LastFrameStats();

}  // namespace eng::gl
