// Icon registry and the distance primitives icon layers are made of.
#include "engine/ui/icon_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.h"

namespace eng::ui {

namespace {

// Holds the registered icons in one process-wide list and computes the signed distances their
// layers are built from. RegisterIcon edits the list and then raises the generation, so a reader
// that kept the earlier number can tell its copy is out of date. The sdf functions share no state
// with the list; each works from its arguments alone.
struct Registry {
  std::vector<IconShape> shapes;
  uint64_t generation = 0;
};

Registry& R() {
  static Registry r;
  return r;
}

}  // namespace

void RegisterIcon(IconShape shape) {
  if (shape.name.empty() || shape.layers.empty()) {
    LogWarning("ui", "icon '{}' without {} not registered", shape.name,
               shape.name.empty() ? "a name" : "layers");
    return;
  }
  Registry& r = R();
  auto it = std::find_if(r.shapes.begin(), r.shapes.end(),
                         [&](const IconShape& s) { return s.name == shape.name; });
  // Replacing in place keeps the icon's position in the list, while a new name goes at the end,
  // where growth may move the existing elements.
  if (it != r.shapes.end())
    *it = std::move(shape);
  else
    r.shapes.push_back(std::move(shape));
  ++r.generation;
}

const std::vector<IconShape>& RegisteredIcons() {
  return R().shapes;
}

uint64_t IconsGeneration() {
  return R().generation;
}

namespace sdf {

using glm::vec2;

float Circle(vec2 p, vec2 c, float r) {
  return glm::length(p - c) - r;
}

float Box(vec2 p, vec2 c, vec2 h, float r) {
  // q is measured from the box shrunk by r, which subtracting r grows back with round corners.
  // With h = (0.5, 0.5), r = 0.1 and p - c = (0.7, 0), q = (0.3, -0.4) and the result is 0.3 - 0.1
  // = 0.2.
  vec2 q = glm::abs(p - c) - (h - vec2(r));
  return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - r;
}

float Segment(vec2 p, vec2 a, vec2 b, float r) {
  vec2 pa = p - a, ba = b - a;
  float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
  return glm::length(pa - ba * h) - r;
}

float Ring(vec2 p, vec2 c, float r, float w) {
  return std::abs(glm::length(p - c) - r) - w;
}

// Winding-number sign, distance to the nearest edge.
float Polygon(vec2 p, std::initializer_list<vec2> pts) {
  const vec2* v = pts.begin();
  const size_t n = pts.size();
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1;
  // j trails i and starts at the last point, so the closing edge is covered too.
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    vec2 e = v[j] - v[i], w = p - v[i];
    vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
    d = std::min(d, glm::dot(b, b));
    // The half-open y test counts a vertex shared by two edges once.
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Star(vec2 p, vec2 c, float r, float inner) {
  vec2 q = p - c;
  // Fold into one of the five sectors, then one edge against a triangle.
  const float pi = std::numbers::pi_v<float>;
  float a = std::atan2(q.x, q.y);  // 0 = up
  float sector = 2 * pi / 5;
  // Adding 10.5 sectors keeps fmod's argument positive; 72 degrees becomes 828, leaves 36 and
  // folds to 0, a tip.
  a = std::fmod(a + sector * 10.5f, sector) - sector * 0.5f;
  vec2 f = glm::length(q) * vec2(std::abs(std::sin(a)), std::cos(a));
  vec2 tip(0, r), valley(std::sin(sector * 0.5f) * r * inner, std::cos(sector * 0.5f) * r * inner);
  vec2 e = valley - tip, w = f - tip;
  vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
  float side = e.x * w.y - e.y * w.x;  // > 0 outside the edge
  return glm::length(b) * (side > 0 ? 1.f : -1.f);
}

Rotation::Rotation(float degrees) {
  float a = glm::radians(degrees);
  c = std::cos(a);
  s = std::sin(a);
}

vec2 Rotate(vec2 p, float degrees) {
  return Rotation(degrees)(p);
}

float Union(std::initializer_list<float> ds) {
  return std::min(ds);
}

}  // namespace sdf

}  // namespace eng::ui
