// Ray against primitive shapes in world space. Internal to the physics module.
#pragma once
#include <glm/glm.hpp>

namespace eng::shape {

// Entry distance of a unit ray into a sphere; false when missed or when the
// origin is inside.
bool RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, float& t);
// Entry distance into the infinite cylinder around segment a-b, accepted only
// where it lies beside the segment (not past its ends).
bool RayCylinderSide(const glm::vec3& o, const glm::vec3& d, const glm::vec3& a, const glm::vec3& b,
                     float r, float& t);
// Closest point to p on segment a-b.
glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);

}  // namespace eng::shape
