// Box collider queries, done in the box's local space so rotation and
// non-uniform scale come for free.
#include "engine/physics/box_collider.h"

#include <cmath>
#include <utility>

namespace eng {

glm::vec3 BoxCollider::worldCenter() const {
  return transform().TransformPoint(center);
}

glm::vec3 BoxCollider::worldCenterWith(const glm::mat4& localToWorld) const {
  return glm::vec3(localToWorld * glm::vec4(center, 1));
}

float BoxCollider::horizontalRadius() const {
  // Half extents of the world-aligned bounds in x and z; the larger one.
  glm::mat3 m(transform().localToWorldMatrix());
  glm::vec3 e = glm::abs(size) * 0.5f;
  float ex = 0, ez = 0;
  for (int k = 0; k < 3; ++k) {
    ex += std::abs(m[k].x) * e[k];
    ez += std::abs(m[k].z) * e[k];
  }
  return std::max(ex, ez);
}

bool BoxCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  glm::mat4 toWorld = transform().localToWorldMatrix();
  if (std::abs(glm::determinant(glm::mat3(toWorld))) < 1e-12f) return false;  // flattened
  glm::mat4 toLocal = glm::inverse(toWorld);
  // The local direction is left unnormalised so t stays a world distance.
  glm::vec3 o(toLocal * glm::vec4(ray.origin, 1));
  glm::vec3 d(toLocal * glm::vec4(ray.direction, 0));
  glm::vec3 lo = center - glm::abs(size) * 0.5f;
  glm::vec3 hi = center + glm::abs(size) * 0.5f;
  float tNear = -INFINITY, tFar = INFINITY;
  int nearAxis = -1;
  float nearSign = 0;
  for (int k = 0; k < 3; ++k) {
    if (std::abs(d[k]) < 1e-12f) {
      if (o[k] < lo[k] || o[k] > hi[k]) return false;
      continue;
    }
    float t1 = (lo[k] - o[k]) / d[k];
    float t2 = (hi[k] - o[k]) / d[k];
    float sign = -1;  // entering through the low face
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > tNear) {
      tNear = t1;
      nearAxis = k;
      nearSign = sign;
    }
    tFar = std::min(tFar, t2);
    if (tNear > tFar) return false;
  }
  // Starting inside (or no entering face) is a miss.
  if (nearAxis < 0 || tNear < 0 || tNear > maxDistance) return false;
  glm::vec3 n(0.f);
  n[nearAxis] = nearSign;
  hit.distance = tNear;
  hit.point = ray.GetPoint(tNear);
  hit.normal = glm::normalize(glm::transpose(glm::mat3(toLocal)) * n);
  hit.collider = const_cast<BoxCollider*>(this);
  return true;
}

}  // namespace eng
