// The SDL2 window: a resizable window with a GL 3.3 core context that
// engine/gl's renderer draws into, and its events. The SDL host drives it;
// windowed tests and benchmarks may too.
#pragma once
#include <string>

namespace eng::sdl {

struct WindowOptions {
  int width = 540, height = 1170;
  std::string title;
  bool vsync = true;
  // Samples per pixel of the frame; -1 lets the renderer choose.
  int msaa = -1;
};

// Opens the window and starts the renderer in the Render phase. False with a
// reason when no window can open.
bool OpenWindow(const WindowOptions& options, std::string& error);
// Before every frame: window events into eng::Input (bottom-left pixels),
// minimise/hide to Engine::Pause, resize to Application::SetScreen. False once the
// window was closed.
bool PumpEvents();
// After every frame: shows the rendered frame.
void Present();
// Asks for a drawable of width x height pixels; the screen follows with the
// window's resize event.
void ResizeWindow(int width, int height);
// At exit (after the engine is gone is fine): renderer, context and window.
void CloseWindow();

}  // namespace eng::sdl
