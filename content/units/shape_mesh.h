// Turns a list of coloured primitives (a model part, a scenery piece) into one
// low-poly mesh with the engine's MeshBuilder.
#pragma once
#include <vector>

#include "content/units/model_desc.h"
#include "engine/render/mesh.h"

namespace content {

// Unit models and scenery call this once per part; the shapes keep their
// offsets, sizes and orientations relative to the part's pivot.
eng::Mesh BuildShapesMesh(const std::vector<ModelShape>& shapes);

// One primitive at the origin, unit sized as ModelShape describes.
eng::Mesh ShapeMesh(const ModelShape& shape);

}  // namespace content
