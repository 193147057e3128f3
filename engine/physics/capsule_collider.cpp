// Capsule collider queries.
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/internal/shape_math.h"

namespace eng {

void CapsuleCollider::WorldHalfSegment(glm::vec3& half, float& worldRadius) const {
  WorldHalfSegment(transform().lossyScale(), transform().rotation(), half, worldRadius);
}

void CapsuleCollider::WorldHalfSegment(const glm::vec3& lossyScale, const glm::quat& rotation,
                                       glm::vec3& half, float& worldRadius) const {
  const int axis = std::clamp(direction, 0, 2);
  glm::vec3 s = glm::abs(lossyScale);
  float side = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  worldRadius = std::abs(radius) * side;
  float halfHeight = std::max(std::abs(height) * s[axis] * 0.5f, worldRadius);
  glm::vec3 localAxis(0.f);
  localAxis[axis] = 1;
  glm::vec3 worldAxis = glm::normalize(rotation * localAxis);
  half = worldAxis * (halfHeight - worldRadius);
}

void CapsuleCollider::WorldSegment(glm::vec3& a, glm::vec3& b, float& worldRadius) const {
  glm::vec3 half;
  WorldHalfSegment(half, worldRadius);
  glm::vec3 c = worldCenter();
  a = c - half;
  b = c + half;
}

glm::vec3 CapsuleCollider::worldCenter() const {
  return transform().TransformPoint(center);
}

glm::vec3 CapsuleCollider::worldCenterWith(const glm::mat4& localToWorld) const {
  return glm::vec3(localToWorld * glm::vec4(center, 1));
}

float CapsuleCollider::horizontalRadius() const {
  // Crowd separation asks every step, and a unit mostly keeps its facing and
  // size: the last answer stands while every input is equal.
  const glm::vec3 scale = transform().lossyScale();
  const glm::quat rot = transform().rotation();
  Footprint& f = footprint_;
  if (f.valid && f.scale == scale && f.rotation == rot && f.radius == radius &&
      f.height == height && f.direction == direction)
    return f.result;
  // Only the segment's direction and length matter, not its position.
  glm::vec3 half;
  float r;
  WorldHalfSegment(scale, rot, half, r);
  // Circle around the footprint: a lying capsule reaches out by half its segment.
  glm::vec2 flat(2.f * half.x, 2.f * half.z);
  f = {true, scale, rot, radius, height, direction, r + glm::length(flat) * 0.5f};
  return f.result;
}

bool CapsuleCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  glm::vec3 a, b;
  float r;
  WorldSegment(a, b, r);
  if (r <= 0) return false;
  const glm::vec3& o = ray.origin;
  const glm::vec3& d = ray.direction;
  if (glm::length(o - shape::ClosestOnSegment(o, a, b)) <= r) return false;  // starts inside
  // Outside the union, the first entry into any part is the entry into the capsule.
  float best = maxDistance, t;
  bool found = false;
  if (shape::RayCylinderSide(o, d, a, b, r, t) && t <= best) best = t, found = true;
  if (shape::RaySphere(o, d, a, r, t) && t <= best) best = t, found = true;
  if (shape::RaySphere(o, d, b, r, t) && t <= best) best = t, found = true;
  if (!found) return false;
  hit.distance = best;
  hit.point = ray.GetPoint(best);
  hit.normal = glm::normalize(hit.point - shape::ClosestOnSegment(hit.point, a, b));
  hit.collider = const_cast<CapsuleCollider*>(this);
  return true;
}

}  // namespace eng
