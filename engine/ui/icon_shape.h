// Procedural icons: a named stack of shapes, each a signed distance field in
// icon space ([-1, 1] on both axes, y up, negative inside) drawn in a shade
// of white. Content registers its icons at start-up; the renderer bakes them
// into one atlas (an Image with Sprite::MakeIcon(name) draws one, tinted by
// its colour).
//
//   using namespace eng::ui::sdf;
//   eng::ui::RegisterIcon({"ring", {{[](glm::vec2 p) { return Ring(p, {0, 0}, 0.7f, 0.1f);
//   }, 1.f}}});
//
// The baker evaluates a layer only near its edge, so a field must never
// shrink faster than the distance to its shape (exact distances, their
// unions, intersections, offsets and rotations all qualify).
#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <initializer_list>
#include <string>
#include <vector>

namespace eng::ui {

using IconSdf = std::function<float(glm::vec2)>;

struct IconLayer {
  IconSdf sdf;
  float lum = 1;  // shade of white; the image colour tints it
};

struct IconShape {
  std::string name;
  std::vector<IconLayer> layers;  // bottom first; a dark rim follows their union
};

// Content, at start-up: adds an icon, or replaces the one of the same name.
// An icon without a name or layers is refused (logged).
void RegisterIcon(IconShape shape);
// Registered icons in registration order (the atlas layout follows it).
const std::vector<IconShape>& RegisteredIcons();
// Changes with every registration, so a baked atlas knows it is stale.
uint64_t IconsGeneration();

// Distance primitives for icon layers.
namespace sdf {
float Circle(glm::vec2 p, glm::vec2 centre, float radius);
// Rectangle of half size `half` with corners rounded by `radius`.
float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius);
// Capsule around the segment a-b.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
// Ring of mid radius `radius` and half width `halfWidth`.
float Ring(glm::vec2 p, glm::vec2 centre, float radius, float halfWidth);
// Any simple polygon.
float Polygon(glm::vec2 p, std::initializer_list<glm::vec2> points);
// Five-pointed star, point up; `inner` is the valley radius over `radius`.
float Star(glm::vec2 p, glm::vec2 centre, float radius, float inner);
// A rotation by a fixed angle; make it once, outside the field, and apply it
// per point (Rotate computes the angle's sine and cosine every call).
struct Rotation {
  explicit Rotation(float degrees);
  glm::vec2 operator()(glm::vec2 p) const { return {c * p.x - s * p.y, s * p.x + c * p.y}; }
  float c = 1, s = 0;
};
glm::vec2 Rotate(glm::vec2 p, float degrees);
float Union(std::initializer_list<float> distances);
}  // namespace sdf

}  // namespace eng::ui
