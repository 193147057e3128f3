// The GL frame renderer. A backend (engine/host/backend.h) opens the window
// and context and drives it through the first four functions.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/render/portrait.h"

namespace eng {
class GameObject;
}

namespace eng::gl {

// Backend, once its GL 3.3 core context is current: picks the frame's
// samples per pixel (-1 chooses: none on a software renderer, where
// multisampling costs most of the frame, 4 on a GPU) and installs the
// renderer as the Render-phase system, eng::RenderPortrait and the UI's
// world-to-screen.
void StartRenderer(int msaa);
// Backend, at start and whenever the window's drawable changes (pixels).
void SetDrawableSize(int width, int height);
// Backend, before its context goes (after the engine is gone is fine).
void StopRenderer();
// True for renderers that run on the CPU (llvmpipe, SwiftShader, ...), where
// multisampling costs most of the frame; StartRenderer's choice for -1.
bool IsSoftwareRenderer(const char* renderer);
// Backend's start-up line: GL version, renderer and multisampling.
std::string Describe();
// Scenario screenshot step: PNG of the last rendered frame.
bool SaveScreenshot(const std::string& path, std::string& error);

using PortraitOptions = eng::PortraitOptions;
// The GL portrait renderer (engine/render/portrait.h); StartRenderer installs
// it as eng::RenderPortrait. 0 without a window or when the GL side fails (logged).
int RenderPortrait(GameObject* subject, const PortraitOptions& options);

// Benchmarks and diagnostics: the draw calls, their triangles and the framebuffer copies issued
// up to the last frame since the one before (portraits made between frames
// count too), the particles of the last frame and whether its view moved.
struct FrameStats {
  int drawCalls = 0;
  int blits = 0;
  int64_t triangles = 0;
  int particles = 0;
  bool viewMoved = false;  // the 3D view differs from the previous frame's
};
FrameStats LastFrameStats();

}  // namespace eng::gl
