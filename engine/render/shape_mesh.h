// Coloured primitives (a model part, a scenery piece, a billboard) turned
// into one low-poly mesh with MeshBuilder.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/mesh.h"

namespace eng {

// Unit sized: a box or sphere of size 1, a cylinder, cone or capsule of
// diameter 1 and height 1 along +y (cones point to +y); ModelShape::size
// scales them.
enum class ShapeKind { Box, Sphere, Cylinder, Cone, Capsule };

struct ModelShape {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 offset{0};  // centre relative to the part's pivot
  glm::vec3 size{1};    // full extents
  glm::vec3 euler{0};   // orientation, degrees
  glm::vec4 color{1};
  bool glow = false;  // drawn bright (orbs, gems)
};

// A primitive of `kind` at `offset` with full extents `size`, rotated by
// `euler` degrees; `glow` draws it bright.
ModelShape Shape(ShapeKind kind, glm::vec3 offset, glm::vec3 size, glm::vec4 color,
                 glm::vec3 euler = glm::vec3(0), bool glow = false);

// How finely curved shapes are cut: Coarse is for a body a few dozen pixels
// tall on screen, where Full's extra segments are below a pixel.
enum class ShapeDetail { Full, Coarse };

// Called once per part; the shapes keep their offsets, sizes and
// orientations relative to the part's pivot.
Mesh BuildShapesMesh(const std::vector<ModelShape>& shapes, ShapeDetail detail = ShapeDetail::Full);

// One primitive at the origin, unit sized as ModelShape describes.
Mesh ShapeMesh(const ModelShape& shape, ShapeDetail detail = ShapeDetail::Full);

}  // namespace eng
