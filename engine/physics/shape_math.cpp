// Ray against primitive shapes.
#include "engine/physics/internal/shape_math.h"

#include <algorithm>
#include <cmath>

namespace eng::shape {

// `d` must be unit length, as the quadratic leaves out its dot(d, d) factor. From (0,0,-5) along
// +z at a unit sphere on the origin: cc = 24, b = -5, disc = 1, t = 4.
bool RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, float& t) {
  glm::vec3 oc = o - c;
  float cc = glm::dot(oc, oc) - r * r;
  if (cc <= 0) return false;  // starts inside
  float b = glm::dot(oc, d);
  if (b >= 0) return false;  // outside and pointing away
  float disc = b * b - cc;
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  return t >= 0;
}

bool RayCylinderSide(const glm::vec3& o, const glm::vec3& d, const glm::vec3& a, const glm::vec3& b,
                     float r, float& t) {
  glm::vec3 ba = b - a, oa = o - a;
  float baba = glm::dot(ba, ba);
  if (baba < 1e-12f) return false;
  float bard = glm::dot(ba, d);
  float baoa = glm::dot(ba, oa);
  float k2 = baba - bard * bard;  // zero when the ray runs along the axis
  if (k2 < 1e-9f * baba) return false;
  float k1 = baba * glm::dot(oa, d) - baoa * bard;
  float k0 = baba * glm::dot(oa, oa) - baoa * baoa - r * r * baba;
  float h = k1 * k1 - k2 * k0;
  if (h < 0) return false;
  float tt = (-k1 - std::sqrt(h)) / k2;
  // Only the near root counts, so a ray starting inside the infinite cylinder misses.
  if (tt < 0) return false;
  float y = baoa + tt * bard;
  // y is the distance along the axis times the axis length, so 0 to baba spans the segment; the
  // end caps are not tested.
  if (y <= 0 || y >= baba) return false;
  t = tt;
  return true;
}

glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
  glm::vec3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // Too short to divide by len2: the segment counts as the point a.
  if (len2 < 1e-12f) return a;
  float s = std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
  return a + ab * s;
}

}  // namespace eng::shape
