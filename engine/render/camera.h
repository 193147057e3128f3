// Camera: perspective view of the left-handed world (+x right, +y up, +z
// forward); the camera looks along its own +z. Screen points are pixels with
// the origin bottom-left, like eng::Input.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/ray.h"

namespace eng {

class Camera : public Component {
 public:
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  glm::vec4 backgroundColor{0.53f, 0.74f, 0.90f, 1.f};
  bool tagMain = false;  // preferred by Camera::main()
  // Off-centre projection: moves the image by this much of the half screen
  // (x right, y up) without turning the camera, as a shifted lens does.
  glm::vec2 lensShift{0.f};

  // Game code asks for the scene camera: the first enabled camera tagged
  // main, else the first enabled one; nullptr when there is none.
  static Camera* main();

  // Width / height of the screen (from eng::Application).
  float aspect() const;
  glm::vec2 screenSize() const;
  glm::mat4 projectionMatrix() const;
  glm::mat4 worldToCameraMatrix() const;  // the view: inverse of position and rotation
  glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  // Input code: the ray from the near plane through a screen pixel.
  Ray ScreenPointToRay(const glm::vec2& pixels) const;
  // UI and effects: pixels (x, y) and the depth in front of the camera in
  // world units (z); z <= 0 means behind the camera.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // Inverse of WorldToScreenPoint: z is the depth in front of the camera.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

  // The maths behind the members, for any pose and aspect (portraits, tests).
  static glm::mat4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane);
  static glm::mat4 ViewFromPose(const glm::vec3& position, const glm::quat& rotation);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
