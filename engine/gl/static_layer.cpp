// Static scenery kept as a picture: drawn again only when it or the view changed.
#include "engine/gl/internal/static_layer.h"

#include "engine/core/log.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace eng::gl {

namespace {
// The window's depth buffer format, which the layer's must match for the copy.
GLint AttachmentBits(GLenum attachment, GLenum size) {
  GLint type = GL_NONE, bits = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  // Asking the size of a missing attachment is an error.
  if (type != GL_NONE)
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, size, &bits);
  return bits;
}

GLenum WindowDepthFormat() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const GLint depth = AttachmentBits(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE);
  const GLint stencil = AttachmentBits(GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE);
  if (stencil > 0) return GL_DEPTH24_STENCIL8;
  return depth > 24   ? GL_DEPTH_COMPONENT32
         : depth > 16 ? GL_DEPTH_COMPONENT24
                      : GL_DEPTH_COMPONENT16;
}
}  // namespace

bool StaticLayer::Collect(const SceneView& view, const std::vector<MeshRenderer*>& renderers,
                          const glm::vec4& background, int width, int height) {
  seen_.clear();
  for (MeshRenderer* r : renderers) {
    if (!r->isStatic) continue;
    auto* f = r->gameObject().GetComponent<MeshFilter>();
    const Mesh* mesh = f ? f->sharedMesh.get() : nullptr;
    const Material* m = r->sharedMaterial.get();
    seen_.push_back({r, mesh, mesh ? mesh->version : 0, m, m ? m->color : glm::vec4(1),
                     r->transform().localToWorldMatrix()});
  }
  seenScene_ = {view.view,    view.projection, background, glm::vec4(0),
                glm::vec4(0), glm::vec4(0),    width,      height};
  if (Light* l = Light::main())
    seenScene_.light = glm::vec4(l->direction(), 0),
    seenScene_.lightColor = glm::vec4(l->color * l->intensity, 0),
    seenScene_.ambient = glm::vec4(l->ambientColor, 0);
  return !seen_.empty();
}

bool StaticLayer::DrawInto(ScenePass& pass, const SceneView& view,
                           const std::vector<MeshRenderer*>& renderers, const glm::vec4& background,
                           int width, int height) {
  if (disabled_ || !Collect(view, renderers, background, width, height)) return false;
  if (!drawn_ || !(seen_ == entries_) || !(seenScene_ == scene_)) {
    if (!depthFormat_) depthFormat_ = WindowDepthFormat();
    if (!target_.Ensure(width, height, false, 0, depthFormat_)) {
      disabled_ = true;  // logged by the target
      return false;
    }
    target_.Bind();
    glClearColor(background.r, background.g, background.b, 1.f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pass.Draw(view, {&renderers, nullptr, nullptr, StaticRenderers::Only});
    entries_.swap(seen_);
    scene_ = seenScene_;
    drawn_ = true;
  }
  while (glGetError() != GL_NO_ERROR) {
  }
  target_.CopyToWindow();
  glViewport(0, 0, width, height);
  if (GLenum e = glGetError(); e != GL_NO_ERROR) {
    LogInfo("render",
            "the driver cannot copy depth into the window (GL error 0x{:x}); scenery "
            "is drawn every frame",
            unsigned(e));
    disabled_ = true;
    Release();
    return false;
  }
  return true;
}

void StaticLayer::Release() {
  target_.Release();
  entries_.clear();
  drawn_ = false;
  depthFormat_ = 0;
}

}  // namespace eng::gl
