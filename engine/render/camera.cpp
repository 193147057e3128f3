// Camera maths: left-handed perspective, view from the pose, screen rays.
#include "engine/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/application.h"
#include "engine/render/render_world.h"

namespace eng {

Camera* Camera::main() {
  // Without an engine the render world is not touched and the caller gets nullptr.
  if (!Engine::exists()) return nullptr;
  auto& cams = RenderWorld::Get().cameras;
  for (Camera* c : cams)
    if (c->tagMain) return c;
  return cams.empty() ? nullptr : cams.front();
}

void Camera::OnEnable() {
  RenderWorld::Add(RenderWorld::Get().cameras, this);
}
void Camera::OnDisable() {
  RenderWorld::Remove(RenderWorld::Get().cameras, this);
}

// Each side is at least 1, so aspect() and the pixel conversions below never divide by zero: a 0 x
// 0 window counts as 1 x 1 with aspect 1.
glm::vec2 Camera::screenSize() const {
  return {float(std::max(1, Application::screenWidth())),
          float(std::max(1, Application::screenHeight()))};
}

float Camera::aspect() const {
  glm::vec2 s = screenSize();
  return s.x / s.y;
}

glm::mat4 Camera::Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
  // Guard against settings that make the matrix singular.
  fovDegrees = std::clamp(fovDegrees, 1.f, 179.f);
  aspect = aspect > 0 ? aspect : 1.f;
  nearPlane = std::max(nearPlane, 1e-4f);
  // Uses the near value already raised above, so far stays beyond near: near 0.3 with far 0.1
  // gives far 0.3003.
  farPlane = std::max(farPlane, nearPlane * 1.001f);
  // Left-handed with clip depth -1..1; ScreenPointToRay relies on this when it unprojects at -1
  // and 1.
  return glm::perspectiveLH_NO(glm::radians(fovDegrees), aspect, nearPlane, farPlane);
}

glm::mat4 Camera::ViewFromPose(const glm::vec3& position, const glm::quat& rotation) {
  // Scale never reaches the view, as in the editor engines.
  glm::mat4 world = glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(rotation);
  return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
  glm::mat4 p = Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
  // Clip w is the view depth: adding it times the shift moves every point by
  // the shift in normalised device units.
  p[2][0] += lensShift.x * p[2][3];
  p[2][1] += lensShift.y * p[2][3];
  return p;
}

glm::mat4 Camera::worldToCameraMatrix() const {
  return ViewFromPose(transform().position(), transform().rotation());
}

Ray Camera::ScreenPointToRay(const glm::vec2& pixels) const {
  // Maps 0..size to -1..1: at width 800, pixel 200 gives 200 / 800 * 2 - 1 = -0.5. No y flip is
  // needed, as both spaces grow upwards.
  glm::vec2 ndc = pixels / screenSize() * 2.f - 1.f;
  glm::mat4 inv = glm::inverse(viewProjectionMatrix());
  glm::vec4 a = inv * glm::vec4(ndc, -1.f, 1.f);
  glm::vec4 b = inv * glm::vec4(ndc, 1.f, 1.f);
  // The inverse projection leaves w different from 1; dividing by it gives the real world point.
  glm::vec3 nearPoint = glm::vec3(a) / a.w;
  glm::vec3 farPoint = glm::vec3(b) / b.w;
  Ray r;
  r.origin = nearPoint;
  glm::vec3 d = farPoint - nearPoint;
  float len = glm::length(d);
  r.direction = len > 0 ? d / len : transform().forward();
  return r;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  glm::vec4 clip = viewProjectionMatrix() * glm::vec4(world, 1.f);
  // Depth comes from the view matrix, not from clip space, because projected depth is not linear
  // in world units.
  float depth = (worldToCameraMatrix() * glm::vec4(world, 1.f)).z;
  // On the camera plane the projection is undefined: report the centre.
  if (std::abs(clip.w) < 1e-7f) return {screenSize() * 0.5f, depth};
  glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {(ndc * 0.5f + 0.5f) * screenSize(), depth};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  glm::vec2 ndc = glm::vec2(screen) / screenSize() * 2.f - 1.f;
  // Point on the view ray at camera-space depth z.
  glm::mat4 invProj = glm::inverse(projectionMatrix());
  glm::vec4 v = invProj * glm::vec4(ndc, 1.f, 1.f);
  glm::vec3 dir = glm::vec3(v) / v.w;  // on the far plane, camera space
  // Stretches the ray from the camera until its z equals the requested depth: with the far plane
  // at 1000 and depth 10, the far point is scaled by 0.01. Depth 0 gives the camera position.
  glm::vec3 camPoint = dir * (screen.z / dir.z);
  return glm::vec3(glm::inverse(worldToCameraMatrix()) * glm::vec4(camPoint, 1.f));
}

}  // namespace eng
