// Coloured primitives to meshes.
#include "engine/render/shape_mesh.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"
#include "engine/render/mesh_builder.h"

namespace eng {

namespace {

// Glowing parts (orbs, gems) are drawn much lighter than their colour.
glm::vec4 ShapeColor(const ModelShape& s) {
  if (!s.glow) return s.color;
  glm::vec3 c = glm::mix(glm::vec3(s.color), glm::vec3(1.f), 0.45f);
  return {c, s.color.a};
}

// Eyes, hands, pommels and thin poles are a few pixels on a phone: fewer
// segments there keep a crowded fight's vertex work down at no visible cost.
constexpr float kSmallShape = 0.16f;

bool IsSmall(const ModelShape& s) {
  return std::max({s.size.x, s.size.y, s.size.z}) < kSmallShape ||
         (s.kind == ShapeKind::Cylinder && std::max(s.size.x, s.size.z) < 0.06f);
}

}  // namespace

ModelShape Shape(ShapeKind kind, glm::vec3 offset, glm::vec3 size, glm::vec4 color, glm::vec3 euler,
                 bool glow) {
  ModelShape s;
  s.kind = kind;
  s.offset = offset;
  s.size = size;
  s.color = color;
  s.euler = euler;
  s.glow = glow;
  return s;
}

Mesh ShapeMesh(const ModelShape& s, ShapeDetail detail) {
  const glm::vec4 white(1.f);
  const bool small = IsSmall(s);
  const bool coarse = detail == ShapeDetail::Coarse;
  switch (s.kind) {
    case ShapeKind::Box: return MeshBuilder::Box(glm::vec3(1.f), white);
    case ShapeKind::Sphere:
      return small    ? MeshBuilder::Sphere(0.5f, white, 6, 4)
             : coarse ? MeshBuilder::Sphere(0.5f, white, 7, 4)
                      : MeshBuilder::Sphere(0.5f, white, 10, 6);
    case ShapeKind::Cylinder:
      return MeshBuilder::Cylinder(0.5f, 1.f, white, small || coarse ? 6 : 10);
    case ShapeKind::Cone: return MeshBuilder::Cone(0.5f, 1.f, white, small || coarse ? 6 : 8);
    case ShapeKind::Capsule:
      // Built to size: scaling a capsule would squash its caps.
      return MeshBuilder::Capsule(std::max(s.size.x, s.size.z) * 0.5f, std::max(s.size.y, s.size.x),
                                  white, coarse ? 6 : 10, coarse ? 2 : 3);
  }
  return MeshBuilder::Box(glm::vec3(1.f), white);
}

Mesh BuildShapesMesh(const std::vector<ModelShape>& shapes, ShapeDetail detail) {
  Mesh out;
  for (const ModelShape& s : shapes) {
    glm::mat4 m = glm::translate(glm::mat4(1.f), s.offset) * glm::mat4_cast(Euler(s.euler));
    if (s.kind != ShapeKind::Capsule) m = glm::scale(m, s.size);
    MeshBuilder::Append(out, ShapeMesh(s, detail), m, ShapeColor(s));
  }
  return out;
}

}  // namespace eng
