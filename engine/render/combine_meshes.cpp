// Static mesh combine into the root's MeshFilter.
#include "engine/render/combine_meshes.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace eng {

int CombineMeshes(GameObject* root) {
  if (!root) return 0;
  std::vector<MeshFilter*> filters;
  root->GetComponentsInChildren<MeshFilter>(filters, false);
  struct Entry {
    MeshPtr mesh;
    glm::mat4 matrix;
  };
  std::vector<Entry> entries;
  MaterialPtr firstMaterial;
  for (MeshFilter* f : filters) {
    // Matrices are read before anything is deactivated; placement does not
    // depend on the active flag, but keep the order of the steps plain.
    entries.push_back({f->sharedMesh, f->transform().localToWorldMatrix()});
    if (!firstMaterial)
      if (auto* r = f->gameObject().GetComponent<MeshRenderer>()) firstMaterial = r->sharedMaterial;
  }
  for (MeshFilter* f : filters) f->gameObject().SetActive(false);

  auto* own = root->GetComponent<MeshFilter>();
  if (!own) own = root->AddComponent<MeshFilter>();
  auto* renderer = root->GetComponent<MeshRenderer>();
  if (!renderer) {
    renderer = root->AddComponent<MeshRenderer>();
    renderer->sharedMaterial = firstMaterial;
  }
  renderer->isStatic = true;
  auto combined = std::make_shared<Mesh>();
  int parts = 0;
  for (const Entry& e : entries) {
    if (!e.mesh) continue;  // a filter without a mesh adds nothing
    MeshBuilder::Append(*combined, *e.mesh, e.matrix);
    ++parts;
  }
  combined->MarkChanged();
  own->sharedMesh = combined;
  root->SetActive(true);
  LogDebug("mesh", "combined '{}' {} part(s), {} vertices", root->name(), parts,
           combined->vertexCount());
  return parts;
}

}  // namespace eng
