// Static mesh combine: many scenery parts into one mesh and one draw.
#pragma once
#include "engine/core/object.h"

namespace eng {

// Called by scenery (MeshCombine) when the scene starts. Every active
// MeshFilter in root's subtree, root included, in hierarchy order, is baked
// with its object's local-to-world matrix into one new mesh in world
// coordinates, which becomes root's MeshFilter mesh (added, with a renderer
// taking the first part's material, when root has none); the parts' objects
// are deactivated and root is activated again. Vertex colours carry each
// part's look; root's material draws the whole, marked static (the frame
// keeps its picture while the view stays). Returns the number of parts.
int CombineMeshes(GameObject* root);

}  // namespace eng
