// Capsule collider: a segment along one local axis swept by a radius. The
// radius scales with the larger of the other two axes, the height with its
// own axis.
#pragma once
#include "engine/physics/collider.h"

namespace eng {

class CapsuleCollider : public Collider {
 public:
  glm::vec3 center{0.f};  // local space
  float radius = 0.5f;    // local units
  float height = 2.f;     // end to end, caps included; never less than 2 * radius
  int direction = 1;      // local axis: 0 x, 1 y, 2 z

  bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  glm::vec3 worldCenter() const override;
  glm::vec3 worldCenterWith(const glm::mat4& localToWorld) const override;
  float horizontalRadius() const override;

  // World-space segment end points and radius.
  void WorldSegment(glm::vec3& a, glm::vec3& b, float& worldRadius) const;

 private:
  // Half the world segment (centre to one end) and the world radius; no position needed.
  void WorldHalfSegment(glm::vec3& half, float& worldRadius) const;
  void WorldHalfSegment(const glm::vec3& lossyScale, const glm::quat& rotation, glm::vec3& half,
                        float& worldRadius) const;

  // The last horizontalRadius() and what it was worked out from.
  struct Footprint {
    bool valid = false;
    glm::vec3 scale{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    float radius = 0, height = 0;
    int direction = 0;
    float result = 0;
  };
  mutable Footprint footprint_;
};

}  // namespace eng
