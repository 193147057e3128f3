// MeshCombine: one combined mesh for the static scenery at scene start.
#include "game/battle/mesh_combine.h"

#include "engine/render/combine_meshes.h"

void MeshCombine::Start() {
  eng::CombineMeshes(&gameObject());
}
