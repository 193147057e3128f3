// Sphere collider queries.
#include "engine/physics/sphere_collider.h"

#include <cmath>

#include "engine/physics/internal/shape_math.h"

namespace eng {

float SphereCollider::worldRadius() const {
  // The absolute values keep a mirrored scale or negative radius positive: scale (1,-3,2) with
  // radius 0.5 gives 1.5.
  glm::vec3 s = glm::abs(transform().lossyScale());
  return std::abs(radius) * std::max(s.x, std::max(s.y, s.z));
}

glm::vec3 SphereCollider::worldCenter() const {
  return transform().TransformPoint(center);
}

glm::vec3 SphereCollider::worldCenterWith(const glm::mat4& localToWorld) const {
  return glm::vec3(localToWorld * glm::vec4(center, 1));
}

float SphereCollider::horizontalRadius() const {
  return worldRadius();
}

bool SphereCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  glm::vec3 c = worldCenter();
  float r = worldRadius();
  float t;
  // The order matters: t is set only once RaySphere succeeds, and r > 0 keeps the normal below
  // from normalizing a zero vector. On a miss `hit` stays untouched.
  if (r <= 0 || !shape::RaySphere(ray.origin, ray.direction, c, r, t) || t > maxDistance)
    return false;
  hit.distance = t;
  hit.point = ray.GetPoint(t);
  hit.normal = glm::normalize(hit.point - c);
  hit.collider = const_cast<SphereCollider*>(this);
  return true;
}

}  // namespace eng
