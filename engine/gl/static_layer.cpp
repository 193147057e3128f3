// Static scenery kept as a picture: drawn again only when it or the view changed.
#include "engine/gl/internal/static_layer.h"

#include "engine/core/log.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace eng::gl {

// Keeps a picture of the static renderers in an offscreen target and copies it into the frame
// while its inputs stay the same. Collect records those inputs, Decide compares them with the
// previous call's, and Restore compares them with the ones the stored picture was drawn from.
// Restore reads what Decide collected, so Decide has to run first.
void StaticLayer::Collect(const SceneView& view, const std::vector<MeshRenderer*>& renderers,
                          const glm::vec4& background, int width, int height) {
  last_.swap(seen_);
  lastScene_ = seenScene_;
  seen_.clear();
  for (MeshRenderer* r : renderers) {
    if (!r->isStatic) continue;
    auto* f = r->gameObject().GetComponent<MeshFilter>();
    const Mesh* mesh = f ? f->sharedMesh.get() : nullptr;
    const Material* m = r->sharedMaterial.get();
    // The version and colour are stored by value, so an edit behind an unchanged pointer still
    // counts as a change.
    seen_.push_back({r, mesh, mesh ? mesh->version : 0, m, m ? m->color : glm::vec4(1),
                     r->transform().localToWorldMatrix()});
  }
  seenScene_ = {view.view,    view.projection, background, glm::vec4(0),
                glm::vec4(0), glm::vec4(0),    width,      height};
  // Light is part of the picture, so a change to it must force a redraw; with no main light these
  // stay zero.
  if (Light* l = Light::main())
    seenScene_.light = glm::vec4(l->direction(), 0),
    seenScene_.lightColor = glm::vec4(l->color * l->intensity, 0),
    seenScene_.ambient = glm::vec4(l->ambientColor, 0);
}

StaticLayer::Plan StaticLayer::Decide(const SceneView& view,
                                      const std::vector<MeshRenderer*>& renderers,
                                      const glm::vec4& background, int width, int height) {
  Collect(view, renderers, background, width, height);
  if (seen_.empty()) return Plan::None;
  // Two calls in a row must match before the picture is used: a change seen in call 5 gives Draw,
  // and call 6 gives Keep if nothing else moved.
  if (disabled_ || !(seen_ == last_) || !(seenScene_ == lastScene_)) return Plan::Draw;
  return Plan::Keep;
}

bool StaticLayer::Restore(ScenePass& pass, const SceneView& view,
                          const std::vector<MeshRenderer*>& renderers, const glm::vec4& background,
                          const FrameTarget& frame) {
  if (disabled_) return false;
  if (!drawn_ || !(seen_ == entries_) || !(seenScene_ == scene_)) {
    if (!target_.Ensure(frame.width(), frame.height(), false)) {
      disabled_ = true;  // logged by the target
      return false;
    }
    target_.Bind();
    glClearColor(background.r, background.g, background.b, 1.f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pass.Draw(view, {&renderers, nullptr, nullptr, StaticRenderers::Only});
    entries_ = seen_;
    scene_ = seenScene_;
    drawn_ = true;
  }
  // Empties older errors so the check below reports only the copy and the bind.
  while (glGetError() != GL_NO_ERROR) {
  }
  target_.CopyTo(frame);
  frame.Bind();
  if (GLenum e = glGetError(); e != GL_NO_ERROR) {
    LogInfo("render",
            "the driver cannot copy between offscreen targets (GL error 0x{:x}); scenery "
            "is drawn every frame",
            unsigned(e));
    // Release leaves this flag set, so later calls to Decide never return Keep.
    disabled_ = true;
    Release();
    return false;
  }
  return true;
}

void StaticLayer::Release() {
  target_.Release();
  entries_.clear();
  // Forces the next Restore to draw the picture again.
  drawn_ = false;
}

}  // namespace eng::gl
