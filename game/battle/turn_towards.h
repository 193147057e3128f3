// Turning a unit's model towards its target at a bounded angular speed.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace battle {

// `current` rotated towards the direction of `target` by at most
// maxRadians, keeping the length of `current`.
glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadians);

// Units, each fixed step: the model's forward turns towards `toTarget` by at
// most 5 rad/s x dt, then the model looks along it with the world up.
void TurnModelTowards(eng::Transform& model, const glm::vec3& toTarget, float dt);

// Direction of `v`, or zero when its length is 0.00001 or less.
inline glm::vec3 SafeNormalize(const glm::vec3& v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : glm::vec3(0.f);
}

}  // namespace battle
