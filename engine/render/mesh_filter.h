// MeshFilter: which mesh an object draws (shared; combine replaces it).
#pragma once
#include "engine/core/object.h"
#include "engine/render/mesh.h"

namespace eng {

class MeshFilter : public Component {
 public:
  MeshPtr sharedMesh;
};

}  // namespace eng
