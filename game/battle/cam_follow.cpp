// CamFollow: framing for the screen shape, per-level reset, fight glide.
#include "game/battle/cam_follow.h"

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/battle/turn_towards.h"

void CamFollow::Awake() {
  // Framing must come before the position is saved, or ResetPos would return to the unadjusted
  // view.
  UpdateCamPosByScreenRatio();
  originPos = transform().position();
}

void CamFollow::UpdateCamPosByScreenRatio() {
  UpdateCamPosByScreenRatio(eng::Application::screenWidth(), eng::Application::screenHeight());
}

void CamFollow::UpdateCamPosByScreenRatio(int screenWidth, int screenHeight) {
  // A zero width would divide by zero in the ratio below.
  if (screenWidth <= 0 || screenHeight <= 0) {
    eng::LogWarning("camera", "screen {}x{} has no shape; keeping the scene's framing", screenWidth,
                    screenHeight);
    return;
  }
  float r = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
  if (r <= ratioDefault) return;
  if (!ground) {
    eng::LogWarning("camera", "no ground point; keeping the scene's framing");
    return;
  }
  glm::vec3 g = ground->position();
  glm::vec3 offset = transform().position() - g;
  float dist = glm::length(offset);
  glm::vec3 dir = battle::SafeNormalize(offset);
  // A 1080x2400 screen has r = 2.22, which is 1.25 times the default, so a distance of 20 becomes
  // 25. The current distance is what gets scaled, so a second call would push the camera out
  // again.
  transform().SetPosition(g + dir * dist * (r / ratioDefault));
}

void CamFollow::ResetPos() {
  // A glide still running from the last fight would carry the camera off again.
  eng::KillTweens(&gameObject());
  transform().SetPosition(originPos);
}

void CamFollow::StartGame() {
  // The goal is measured from where the camera is now, so ResetPos has to run between fights to
  // keep the glides from adding up.
  eng::DoMove(&gameObject(), transform().position() + 2.f * transform().up(), 1.f);
}
