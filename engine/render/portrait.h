// Drawing an object and its subtree into a texture that UI sprites sample
// (card portraits, ui::Sprite::MakeTexture). The windowed renderer installs
// itself at start; without it (headless, tools) nothing is drawn and the
// call returns 0.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class GameObject;

struct PortraitOptions {
  glm::vec3 cameraPosition{0.f, 1.f, -3.f};
  glm::quat cameraRotation{1.f, 0.f, 0.f, 0.f};
  float fieldOfView = 30.f;
  int width = 256, height = 256;
  glm::vec4 background{0.f, 0.f, 0.f, 0.f};  // transparent behind the subject
  int reuseTexture = 0;                      // a texture from an earlier call, redrawn in place
};

using PortraitRenderer = std::function<int(GameObject* subject, const PortraitOptions& options)>;

// The renderer, at start-up (and nullptr at shut-down).
void SetPortraitRenderer(PortraitRenderer renderer);

// UI content: draws `subject` and its subtree (even while inactive, where it
// stands in the world) from the given world camera pose into a texture; the
// texture belongs to the caller. 0 without a renderer or when it fails
// (logged by the renderer).
int RenderPortrait(GameObject* subject, const PortraitOptions& options);

}  // namespace eng
