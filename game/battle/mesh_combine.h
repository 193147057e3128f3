// MeshCombine: merges the static meshes under its object into one mesh when
// the scene starts, so scenery costs one draw call.
#pragma once
#include "engine/core/object.h"

class MeshCombine : public eng::Component {
 public:
  void Start() override;
};
