// Box collider: an oriented box in the object's local space.
#pragma once
#include "engine/physics/collider.h"

namespace eng {

class BoxCollider : public Collider {
 public:
  glm::vec3 center{0.f};  // local space
  glm::vec3 size{1.f};    // local space, full edge lengths

  bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  glm::vec3 worldCenter() const override;
  glm::vec3 worldCenterWith(const glm::mat4& localToWorld) const override;
  float horizontalRadius() const override;
};

}  // namespace eng
