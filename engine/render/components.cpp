// Registration of the small render components with the per-engine lists.
#include "engine/render/blob_shadow.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_world.h"

namespace eng {

void MeshRenderer::OnEnable() {
  RenderWorld::Add(RenderWorld::Get().renderers, this);
}
void MeshRenderer::OnDisable() {
  RenderWorld::Remove(RenderWorld::Get().renderers, this);
}

// Lights join the list in OnEnable and leave it in OnDisable, so the front entry is an enabled
// one. No tag takes part in the choice, unlike Camera::main().
Light* Light::main() {
  auto& lights = RenderWorld::Get().lights;
  return lights.empty() ? nullptr : lights.front();
}
void Light::OnEnable() {
  RenderWorld::Add(RenderWorld::Get().lights, this);
}
void Light::OnDisable() {
  RenderWorld::Remove(RenderWorld::Get().lights, this);
}

bool BlobShadow::visible() const {
  // An object without a MeshRenderer keeps its disc. Otherwise castShadow alone decides here;
  // whether the renderer is enabled is not checked.
  auto* r = gameObject().GetComponent<MeshRenderer>();
  return !r || r->castShadow;
}
void BlobShadow::OnEnable() {
  RenderWorld::Add(RenderWorld::Get().shadows, this);
}
void BlobShadow::OnDisable() {
  RenderWorld::Remove(RenderWorld::Get().shadows, this);
}

}  // namespace eng
