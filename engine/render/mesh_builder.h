// Low-poly shapes for unit models and scenery, and Append to combine parts.
// Every shape is centred on the origin; round shapes run along +y. Vertex
// colours carry the look (materials tint on top).
#pragma once
#include <glm/glm.hpp>

#include "engine/render/mesh.h"

namespace eng {

class MeshBuilder {
 public:
  // Content and tests call these to make one shape; `size` is the full extent.
  static Mesh Box(const glm::vec3& size = glm::vec3(1.f), const glm::vec4& color = glm::vec4(1.f));
  static Mesh Sphere(float radius = 0.5f, const glm::vec4& color = glm::vec4(1.f),
                     int segments = 12, int rings = 8);
  static Mesh Cylinder(float radius = 0.5f, float height = 1.f,
                       const glm::vec4& color = glm::vec4(1.f), int segments = 12);
  // Total height includes both caps; heights below 2 x radius give a sphere.
  static Mesh Capsule(float radius = 0.5f, float height = 2.f,
                      const glm::vec4& color = glm::vec4(1.f), int segments = 12, int capRings = 4);
  // Base at -height/2, apex at +height/2.
  static Mesh Cone(float radius = 0.5f, float height = 1.f, const glm::vec4& color = glm::vec4(1.f),
                   int segments = 12);
  // Flat in x/z, facing +y.
  static Mesh Plane(const glm::vec2& size = glm::vec2(10.f),
                    const glm::vec4& color = glm::vec4(1.f));
  // Flat disc in x/z facing +y; centre colour fading to `rimColor` (blob shadows).
  static Mesh Disc(float radius, const glm::vec4& centerColor, const glm::vec4& rimColor,
                   int segments = 24);

  // Adds `part` to `into`, moved by `matrix` and its colours multiplied by
  // `tint`. Mirroring matrices keep the faces outward. Updates bounds/version.
  static void Append(Mesh& into, const Mesh& part, const glm::mat4& matrix,
                     const glm::vec4& tint = glm::vec4(1.f));
};

}  // namespace eng
