// Window and GL seam used by the runner: SDL window, GL 3.3 core context and
// the renderer. A dozen functions, so another platform swaps in behind them.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace eng {
class GameObject;
}

namespace eng::gl {

struct WindowOptions {
  int width = 540, height = 1170;
  std::string title;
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
// Scenario screenshot step: PNG of the last rendered frame.
bool SaveScreenshot(const std::string& path, std::string& error);
// Runner, at exit (after the engine is gone is fine).
void Shutdown();

struct PortraitOptions {
  glm::vec3 cameraPosition{0.f, 1.f, -3.f};
  glm::quat cameraRotation{1.f, 0.f, 0.f, 0.f};
  float fieldOfView = 30.f;
  int width = 256, height = 256;
  glm::vec4 background{0.f, 0.f, 0.f, 0.f};  // transparent behind the subject
  int reuseTexture = 0;                      // a texture from an earlier call, redrawn in place
};
// Card UI: draws `subject` and its subtree (even while inactive, where it
// stands in the world) from the given world camera pose into a texture for
// ui::Sprite::MakeTexture; the texture belongs to the caller. 0 when
// headless or the GL side fails (logged).
int RenderPortrait(GameObject* subject, const PortraitOptions& options);

// Benchmarks and diagnostics: draw calls and particles of the last frame.
struct FrameStats {
  int drawCalls = 0;
  int particles = 0;
};
FrameStats LastFrameStats();

}  // namespace eng::gl
