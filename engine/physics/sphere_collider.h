// Sphere collider; a non-uniform scale uses its largest axis, so the shape
// stays a sphere.
#pragma once
#include "engine/physics/collider.h"

namespace eng {

class SphereCollider : public Collider {
 public:
  glm::vec3 center{0.f};  // local space
  float radius = 0.5f;    // local units

  bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  glm::vec3 worldCenter() const override;
  glm::vec3 worldCenterWith(const glm::mat4& localToWorld) const override;
  float horizontalRadius() const override;
  float worldRadius() const;
};

}  // namespace eng
