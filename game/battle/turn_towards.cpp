// Bounded turning of unit models.
#include "game/battle/turn_towards.h"

#include <algorithm>
#include <cmath>

namespace battle {

glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadians) {
  float curLen = glm::length(current);
  float tgtLen = glm::length(target);
  if (curLen <= 1e-5f || tgtLen <= 1e-5f) return current;
  glm::vec3 a = current / curLen;
  glm::vec3 b = target / tgtLen;
  float cosAngle = std::clamp(glm::dot(a, b), -1.f, 1.f);
  float angle = std::acos(cosAngle);
  if (angle <= maxRadians || angle <= 1e-6f) return b * curLen;
  glm::vec3 axis = glm::cross(a, b);
  if (glm::length(axis) <= 1e-6f) {
    // Opposite directions: turn about the up axis (or x when a is vertical).
    axis = std::abs(a.y) < 0.99f ? glm::cross(a, glm::vec3(0, 1, 0))
                                 : glm::cross(a, glm::vec3(1, 0, 0));
  }
  axis = glm::normalize(axis);
  // Rodrigues' rotation of a about axis by maxRadians.
  float c = std::cos(maxRadians), s = std::sin(maxRadians);
  glm::vec3 r = a * c + glm::cross(axis, a) * s + axis * glm::dot(axis, a) * (1 - c);
  return glm::normalize(r) * curLen;
}

void TurnModelTowards(eng::Transform& model, const glm::vec3& toTarget, float dt) {
  if (glm::length(toTarget) <= 1e-5f) return;
  const glm::vec3 forward = model.forward();
  // Already facing it: nothing to turn (the common case once a target is set).
  if (glm::dot(forward, glm::normalize(toTarget)) > 0.9999999f) return;
  glm::vec3 dir = RotateTowards(forward, toTarget, 5.f * dt);
  if (glm::length(dir) <= 1e-5f) return;
  model.SetRotation(eng::LookRotation(glm::normalize(dir), glm::vec3(0, 1, 0)));
}

}  // namespace battle
