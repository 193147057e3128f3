// The 3D pass's draws: renderers gathered into bodies (a lone mesh, or a
// PartGroup's parts merged), bodies with the same mesh and look drawn as
// instances of one call, blended bodies far to near, then blob shadows and
// particles.
#include "engine/gl/internal/scene_pass.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/gl/internal/gl_calls.h"
#include "engine/gl/internal/scene_mesh_cache.h"
#include "engine/gl/internal/scene_particles.h"
#include "engine/gl/internal/scene_shader.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace eng::gl {

struct ScenePass::Impl {
  bool ready = false, failed = false, reportedError = false;
  SceneProgram program;
  SceneMeshCache meshes;
  SceneParticles particles;
  GLuint partsUbo = 0;
  size_t partsUboBytes = 0;
  MeshPtr disc;

  // One renderer this frame.
  struct Item {
    uint32_t group;  // PartGroup id, 0 alone
    int part;
    bool mirrored, blended;
    const Material* material;
    // Points at the MeshFilter's own shared pointer without taking a reference, so an item is good
    // only while that component and its mesh stay untouched.
    const MeshPtr* mesh;
    glm::mat4 model;
  };
  // One mesh to draw: a lone renderer, or the parts of a group sharing a look.
  struct Body {
    GpuMesh* mesh;
    const Material* material;
    bool mirrored;
    // A range in `items`, which therefore must not be reordered once bodies exist.
    uint32_t firstItem, itemCount;
    float depth;  // view-space z of its first part, for blended bodies
  };
  enum class Kind { Mesh, Shadow };
  // One call (two with an outline) over instances laid out from `firstPart`.
  struct Draw {
    Kind kind;
    bool blended;
    GpuMesh* mesh;
    const Material* material;
    bool mirrored;
    // Counted in parts, not bytes. The draw covers partsPerInstance * instances palette entries
    // from firstPart on, one instance after another.
    int firstPart, partsPerInstance, instances;
  };
  std::vector<Item> items;
  std::vector<Body> opaque, blended;
  std::vector<Draw> draws;
  std::vector<ScenePart> palette;
  std::vector<const MeshPtr*> groupMeshes;

  bool Init() {
    if (ready) return true;
    if (failed) return false;
    if (!program.Build()) {
      failed = true;
      return false;
    }
    glGenBuffers(1, &partsUbo);
    disc = std::make_shared<Mesh>(
        MeshBuilder::Disc(1.f, glm::vec4(0, 0, 0, 1), glm::vec4(0, 0, 0, 0), 24));
    particles.Init();
    ready = true;
    return true;
  }

  void Release() {
    if (ready) {
      meshes.Release();
      program.Release();
      glDeleteBuffers(1, &partsUbo);
      particles.Release();
    }
    ready = failed = false;
    partsUbo = 0;
    partsUboBytes = 0;
  }

  // Renderers into items, sorted so a group's parts with one look are adjacent.
  void CollectItems(const std::vector<MeshRenderer*>& renderers, StaticRenderers statics) {
    items.clear();
    for (MeshRenderer* r : renderers) {
      if (statics != StaticRenderers::Include && r->isStatic != (statics == StaticRenderers::Only))
        continue;
      auto* f = r->gameObject().GetComponent<MeshFilter>();
      if (!f || !f->sharedMesh || f->sharedMesh->indices.empty()) continue;
      const Material* m = r->sharedMaterial.get();
      const glm::mat4 model = r->transform().localToWorldMatrix();
      items.push_back({r->partGroup, r->partIndex, glm::determinant(glm::mat3(model)) < 0,
                       m && m->color.a < 0.999f, m, &f->sharedMesh, model});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      if (a.group != b.group) return a.group < b.group;
      if (a.material != b.material) return a.material < b.material;
      if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
      return a.part < b.part;
    });
  }

  // How many items from `i` make one body: a group's parts with one look,
  // as many as the block holds.
  uint32_t BodyLength(uint32_t i) const {
    uint32_t n = 1;
    const Item& it = items[i];
    if (it.group)
      while (i + n < items.size() && n < uint32_t(program.maxParts()) &&
             items[i + n].group == it.group && items[i + n].material == it.material &&
             items[i + n].mirrored == it.mirrored && items[i + n].blended == it.blended)
        ++n;
    return n;
  }

  // Whether the body of items [i, i + n) is under kCoarseBelowPixels tall on
  // screen: a sphere around its first part's origin holding every part's bounds.
  bool IsSmallOnScreen(const SceneView& view, uint32_t i, uint32_t n) const {
    if (view.viewportHeight <= 0) return false;
    const glm::vec3 origin(items[i].model[3]);
    float radius = 0;
    for (uint32_t k = i; k < i + n; ++k) {
      const glm::mat4& m = items[k].model;
      const Bounds& b = (*items[k].mesh)->bounds;
      const float scale = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                                    glm::length(glm::vec3(m[2]))});
      const glm::vec3 centre(m * glm::vec4(b.center, 1));
      radius = std::max(radius, glm::length(centre - origin) + glm::length(b.extents) * scale);
    }
    // Distance in front of the camera: clip w, whichever way the view looks.
    const float depth = (view.projection * view.view * glm::vec4(origin, 1)).w;
    if (depth <= radius) return false;  // around or behind the camera
    // Perspective: projection[1][1] is cot(fov / 2); orthographic: 2 / height.
    const float perPixel =
        view.projection[2][3] != 0 ? view.projection[1][1] / depth : view.projection[1][1];
    return radius * perPixel * view.viewportHeight < kCoarseBelowPixels;
  }

  // Items into opaque and blended bodies, their meshes uploaded.
  void MakeBodies(const SceneView& view) {
    opaque.clear();
    blended.clear();
    for (uint32_t i = 0; i < items.size();) {
      const uint32_t n = BodyLength(i);
      const Item& it = items[i];
      GpuMesh* g = nullptr;
      if (it.group) {
        const bool coarse = IsSmallOnScreen(view, i, n);
        groupMeshes.clear();
        for (uint32_t k = i; k < i + n; ++k) {
          const MeshPtr& full = *items[k].mesh;
          groupMeshes.push_back(coarse && full->coarse ? &full->coarse : items[k].mesh);
        }
        g = meshes.UploadMerged(groupMeshes);
      } else {
        g = meshes.Upload(*it.mesh);
      }
      if (g)
        (it.blended ? blended : opaque)
            .push_back({g, it.material, it.mirrored, i, n, (view.view * it.model[3]).z});
      i += n;
    }
  }

  int StartDraw() {
    while (palette.size() % size_t(program.alignParts())) palette.push_back(palette.front());
    return int(palette.size());
  }

  // Bodies into draws: the same mesh and look drawn as instances of one call.
  void AddBodyDraws(std::vector<Body>& bodies, bool isBlended) {
    if (!isBlended)
      std::sort(bodies.begin(), bodies.end(), [](const Body& a, const Body& b) {
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.material != b.material) return a.material < b.material;
        return a.mirrored < b.mirrored;
      });
    for (size_t i = 0; i < bodies.size();) {
      const Body& b = bodies[i];
      const int perInstance = int(b.itemCount);
      const int most = std::max(1, program.maxParts() / perInstance);
      size_t n = 1;
      // Blended bodies keep their far-to-near order, one call each.
      if (!isBlended)
        while (i + n < bodies.size() && int(n) < most && bodies[i + n].mesh == b.mesh &&
               bodies[i + n].material == b.material && bodies[i + n].mirrored == b.mirrored &&
               int(bodies[i + n].itemCount) == perInstance)
          ++n;
      Draw d{Kind::Mesh, isBlended,   b.mesh,      b.material,
             b.mirrored, StartDraw(), perInstance, int(n)};
      for (size_t k = 0; k < n; ++k)
        for (uint32_t p = 0; p < bodies[i + k].itemCount; ++p)
          palette.push_back(MakeScenePart(items[bodies[i + k].firstItem + p].model));
      draws.push_back(d);
      i += n;
    }
  }

  void AddShadowDraws(const std::vector<BlobShadow*>& shadows) {
    GpuMesh* g = meshes.Upload(disc);
    if (!g) return;
    int inDraw = 0;
    for (BlobShadow* s : shadows) {
      if (!s->visible()) continue;
      const glm::vec3 p = s->transform().position();
      const float r = std::max(0.f, s->radius * std::abs(s->transform().lossyScale().x));
      if (r <= 0 || s->opacity <= 0) continue;
      if (inDraw == 0 || inDraw == program.maxParts()) {
        draws.push_back({Kind::Shadow, true, g, nullptr, false, StartDraw(), 1, 0});
        inDraw = 0;
      }
      glm::mat4 model = glm::translate(glm::mat4(1), {p.x, s->groundHeight + 0.01f, p.z}) *
                        glm::scale(glm::mat4(1), {r, 1, r});
      palette.push_back(MakeScenePart(model, {1, 1, 1, std::min(1.f, s->opacity)}));
      ++draws.back().instances;
      ++inDraw;
    }
  }

  // The frame's draws and part matrices: opaque bodies, shadows, then
  // blended bodies far to near.
  void BuildDraws(const SceneView& view, const SceneContent& content) {
    palette.clear();
    draws.clear();
    palette.push_back(MakeScenePart(glm::mat4(1)));
    if (content.renderers) {
      CollectItems(*content.renderers, content.statics);
      MakeBodies(view);
    }
    AddBodyDraws(opaque, false);
    if (content.shadows) AddShadowDraws(*content.shadows);
    if (!blended.empty()) {
      // Far to near, so nearer see-through bodies cover farther ones; equal
      // depths keep their order. (std::sort: stable_sort takes a buffer each frame.)
      std::sort(blended.begin(), blended.end(), [](const Body& a, const Body& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.firstItem < b.firstItem;
      });
      AddBodyDraws(blended, true);
    }
  }

  // Sends the frame's part matrices, with room for a whole block past the last draw's start.
  void SendPalette() {
    const size_t bytes = (palette.size() + size_t(program.maxParts())) * sizeof(ScenePart);
    glBindBuffer(GL_UNIFORM_BUFFER, partsUbo);
    if (bytes > partsUboBytes) {
      partsUboBytes = bytes * 2;
      glBufferData(GL_UNIFORM_BUFFER, GLsizeiptr(partsUboBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_UNIFORM_BUFFER, 0, GLsizeiptr(palette.size() * sizeof(ScenePart)),
                    palette.data());
  }

  void BindParts(int firstPart, int perInstance) {
    glBindBufferRange(GL_UNIFORM_BUFFER, 0, partsUbo,
                      GLintptr(firstPart) * GLintptr(sizeof(ScenePart)),
                      GLsizeiptr(program.maxParts()) * GLsizeiptr(sizeof(ScenePart)));
    program.SetPartsPerInstance(perInstance);
  }

  void Execute(const Draw& d) {
    static const Material kPlain;
    BindParts(d.firstPart, d.partsPerInstance);
    glFrontFace(d.mirrored ? GL_CCW : GL_CW);
    glBindVertexArray(d.mesh->vao);
    if (d.kind == Kind::Shadow) {
      program.SetLook(glm::vec4(1), true, false, glm::vec3(0), 0, 0);
      DrawElementsInstanced(GL_TRIANGLES, d.mesh->count, GL_UNSIGNED_INT, nullptr, d.instances);
      return;
    }
    const Material& m = d.material ? *d.material : kPlain;
    if (m.outline) {
      // Back faces of a slightly larger body show as a rim around it.
      glCullFace(GL_FRONT);
      program.SetLook(m.outlineColor, false, false, glm::vec3(0), 0, m.outlineWidth);
      DrawElementsInstanced(GL_TRIANGLES, d.mesh->count, GL_UNSIGNED_INT, nullptr, d.instances);
      glCullFace(GL_BACK);
    }
    program.SetLook(m.color, true, !m.unlit, m.emissionColor, m.emission, 0);
    DrawElementsInstanced(GL_TRIANGLES, d.mesh->count, GL_UNSIGNED_INT, nullptr, d.instances);
  }

  // The draws in order, switching polygon offset (shadows) and blending only
  // where they change.
  void ExecuteAll() {
    bool shadowState = false, blendState = false;
    for (const Draw& draw : draws) {
      const bool shadow = draw.kind == Kind::Shadow;
      if (shadow != shadowState) {
        shadowState = shadow;
        if (shadow) {
          glEnable(GL_POLYGON_OFFSET_FILL);
          glPolygonOffset(-1.f, -1.f);
        } else {
          glDisable(GL_POLYGON_OFFSET_FILL);
        }
      }
      if (draw.blended != blendState) {
        blendState = draw.blended;
        if (blendState) {
          BlendOver();
          glDepthMask(GL_FALSE);
        } else {
          glDisable(GL_BLEND);
          glDepthMask(GL_TRUE);
        }
      }
      Execute(draw);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  // Logs the pass's first GL error only; one a frame would flood the log.
  void ReportGlError() {
    if (reportedError) return;
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
      LogError("render", "GL error 0x{:x} in the 3D pass", unsigned(e));
      reportedError = true;
    }
  }
};

ScenePass::ScenePass() : impl_(std::make_unique<Impl>()) {}
// Makes no GL calls, so Release has to run beforehand while the context is current. It is defined
// here because Impl is complete only in this file.
ScenePass::~ScenePass() = default;

bool ScenePass::Init() {
  return impl_->Init();
}

void ScenePass::Release() {
  impl_->Release();
}

void ScenePass::CollectGarbage() {
  if (impl_->ready) impl_->meshes.CollectGarbage();
}

void ScenePass::Draw(const SceneView& view, const SceneContent& content) {
  stats_ = {};
  Impl& d = *impl_;
  if (!d.Init()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  d.program.Use(view.projection * view.view, view.cameraPosition);

  d.BuildDraws(view, content);
  d.SendPalette();
  d.ExecuteAll();
  if (content.particles) {
    d.BindParts(0, 0);  // part 0 is the identity
    d.particles.Draw(d.program, *content.particles, view, stats_.particles);
  }
  glBindVertexArray(0);
  glUseProgram(0);
  glFrontFace(GL_CCW);
  glDisable(GL_CULL_FACE);
  d.ReportGlError();
}

}  // namespace eng::gl
