// The 3D pass on GL 3.3 core: one lit program serves meshes, outlines,
// shadows and particles.
#include "engine/gl/scene_pass.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/gl/gl_program.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace eng::gl {

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform float uInflate;
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vec3 n = uNormalMat * aNormal;
  float len = length(n);
  n = len > 0.0 ? n / len : vec3(0.0, 1.0, 0.0);
  vec4 w = uModel * vec4(aPos, 1.0);
  w.xyz += n * uInflate;
  vWorld = w.xyz;
  vNormal = n;
  vColor = aColor;
  gl_Position = uViewProj * w;
}
)";

constexpr const char* kFragment = R"(
uniform vec4 uColor;
uniform float uVertexColor;
uniform float uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uEmission;
uniform float uEmissionAmount;
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;
void main() {
  vec4 base = mix(vec4(1.0), vColor, uVertexColor) * uColor;
  vec3 rgb = base.rgb;
  if (uLit > 0.5) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vec3 toEye = normalize(uCameraPos - vWorld);
    // A soft rim keeps silhouettes readable against the ground.
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.2;
    rgb = rgb * (uAmbient + uLightColor * diffuse) + vec3(rim);
  }
  rgb = mix(rgb, uEmission, clamp(uEmissionAmount, 0.0, 1.0));
  fragColor = vec4(rgb, base.a);
}
)";

struct GpuVertex {
  float pos[3];
  float normal[3];
  float color[4];
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei count = 0;
  uint64_t version = ~0ull;
  std::weak_ptr<Mesh> owner;
};

void SetUpLayout(GLuint vao, GLuint vbo, GLuint ebo) {
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  if (ebo) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
  const GLsizei stride = sizeof(GpuVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(GpuVertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(GpuVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(GpuVertex, color)));
  glBindVertexArray(0);
}

void Pack(const Mesh& m, std::vector<GpuVertex>& out) {
  out.resize(m.positions.size());
  for (size_t i = 0; i < out.size(); ++i) {
    const glm::vec3 n = i < m.normals.size() ? m.normals[i] : glm::vec3(0, 1, 0);
    const glm::vec4 c = i < m.colors.size() ? m.colors[i] : glm::vec4(1);
    out[i] = {{m.positions[i].x, m.positions[i].y, m.positions[i].z},
              {n.x, n.y, n.z},
              {c.r, c.g, c.b, c.a}};
  }
}

void BlendOver() {
  glEnable(GL_BLEND);
  // Alpha accumulates coverage so the frame (and its screenshot) stays opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

struct ScenePass::Impl {
  bool ready = false, failed = false, reportedError = false;
  GLuint program = 0;
  struct {
    GLint model, viewProj, normalMat, inflate, color, vertexColor, lit, lightDir, lightColor,
        ambient, cameraPos, emission, emissionAmount;
  } u{};
  std::unordered_map<const Mesh*, GpuMesh> meshes;
  std::vector<GpuVertex> scratch;
  std::vector<uint32_t> scratchIndices;
  MeshPtr disc;
  GLuint particleVao = 0, particleVbo = 0, particleEbo = 0;
  size_t particleIndexCapacity = 0;

  struct Item {
    MeshRenderer* renderer;
    GpuMesh* mesh;
    const Material* material;
    glm::mat4 model;
  };
  std::vector<Item> opaque, blended;

  bool Init() {
    if (ready) return true;
    if (failed) return false;
    program = BuildProgram("3D", kVertex, kFragment);
    if (!program) {
      failed = true;
      return false;
    }
    auto loc = [&](const char* n) { return glGetUniformLocation(program, n); };
    u = {loc("uModel"),         loc("uViewProj"),    loc("uNormalMat"), loc("uInflate"),
         loc("uColor"),         loc("uVertexColor"), loc("uLit"),       loc("uLightDir"),
         loc("uLightColor"),    loc("uAmbient"),     loc("uCameraPos"), loc("uEmission"),
         loc("uEmissionAmount")};
    disc = std::make_shared<Mesh>(
        MeshBuilder::Disc(1.f, glm::vec4(0, 0, 0, 1), glm::vec4(0, 0, 0, 0), 24));
    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleVbo);
    glGenBuffers(1, &particleEbo);
    SetUpLayout(particleVao, particleVbo, particleEbo);
    ready = true;
    return true;
  }

  void Release() {
    if (ready) {
      for (auto& [key, g] : meshes) Free(g);
      glDeleteProgram(program);
      glDeleteVertexArrays(1, &particleVao);
      glDeleteBuffers(1, &particleVbo);
      glDeleteBuffers(1, &particleEbo);
    }
    meshes.clear();
    ready = failed = false;
    program = particleVao = particleVbo = particleEbo = 0;
    particleIndexCapacity = 0;
  }

  static void Free(GpuMesh& g) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ebo);
    g = {};
  }

  GpuMesh* Upload(const MeshPtr& mesh) {
    if (!mesh || mesh->indices.empty()) return nullptr;
    GpuMesh& g = meshes[mesh.get()];
    // A freed mesh's address may be reused by a new one: compare owners.
    const bool sameOwner = !g.owner.expired() && g.owner.lock() == mesh;
    if (g.vao && sameOwner && g.version == mesh->version) return &g;
    if (!g.vao) {
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ebo);
      SetUpLayout(g.vao, g.vbo, g.ebo);
    }
    Pack(*mesh, scratch);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch.size() * sizeof(GpuVertex)), scratch.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.count = GLsizei(mesh->indices.size());
    g.version = mesh->version;
    g.owner = mesh;
    return &g;
  }

  void SetModel(const glm::mat4& model) {
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, glm::value_ptr(nm));
    // Left-handed content is wound clockwise; a mirroring matrix flips it.
    glFrontFace(glm::determinant(glm::mat3(model)) < 0 ? GL_CCW : GL_CW);
  }

  void SetLook(const glm::vec4& color, bool vertexColor, bool lit, const glm::vec3& emission,
               float emissionAmount, float inflate) {
    glUniform4fv(u.color, 1, glm::value_ptr(color));
    glUniform1f(u.vertexColor, vertexColor ? 1.f : 0.f);
    glUniform1f(u.lit, lit ? 1.f : 0.f);
    glUniform3fv(u.emission, 1, glm::value_ptr(emission));
    glUniform1f(u.emissionAmount, emissionAmount);
    glUniform1f(u.inflate, inflate);
  }

  void DrawItem(const Item& it, int& calls) {
    static const Material kPlain;
    const Material& m = it.material ? *it.material : kPlain;
    SetModel(it.model);
    glBindVertexArray(it.mesh->vao);
    if (m.outline) {
      // Back faces of a slightly larger body show as a rim around it.
      glCullFace(GL_FRONT);
      SetLook(m.outlineColor, false, false, glm::vec3(0), 0, m.outlineWidth);
      glDrawElements(GL_TRIANGLES, it.mesh->count, GL_UNSIGNED_INT, nullptr);
      glCullFace(GL_BACK);
      ++calls;
    }
    SetLook(m.color, true, !m.unlit, m.emissionColor, m.emission, 0);
    glDrawElements(GL_TRIANGLES, it.mesh->count, GL_UNSIGNED_INT, nullptr);
    ++calls;
  }

  void DrawShadows(const std::vector<BlobShadow*>& shadows, int& calls) {
    GpuMesh* g = Upload(disc);
    if (!g || shadows.empty()) return;
    BlendOver();
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -1.f);
    glBindVertexArray(g->vao);
    for (BlobShadow* s : shadows) {
      if (!s->visible()) continue;
      const glm::vec3 p = s->transform().position();
      const float r = std::max(0.f, s->radius * std::abs(s->transform().lossyScale().x));
      if (r <= 0 || s->opacity <= 0) continue;
      glm::mat4 model = glm::translate(glm::mat4(1), {p.x, s->groundHeight + 0.01f, p.z}) *
                        glm::scale(glm::mat4(1), {r, 1, r});
      SetModel(model);
      SetLook({1, 1, 1, std::min(1.f, s->opacity)}, true, false, glm::vec3(0), 0, 0);
      glDrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
      ++calls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  // Camera-facing squares, one draw per blend kind.
  void DrawParticles(const std::vector<ParticleSystem*>& systems, const SceneView& view, int& calls,
                     int& count) {
    const glm::vec3 right = view.cameraRotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = view.cameraRotation * glm::vec3(0, 1, 0);
    const glm::vec3 facing = -(view.cameraRotation * glm::vec3(0, 0, 1));
    for (bool additive : {false, true}) {
      scratch.clear();
      for (ParticleSystem* ps : systems) {
        if (ps->additive != additive) continue;
        for (const Particle& p : ps->particles()) {
          float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
          float size = p.size * (1.f + (ps->endSizeScale - 1.f) * t) * 0.5f;
          float fade = ps->fadeStart < 1.f
                           ? 1.f - std::clamp((t - ps->fadeStart) / (1.f - ps->fadeStart), 0.f, 1.f)
                           : 1.f;
          glm::vec4 c = p.color;
          c.a *= fade;
          float a = glm::radians(p.spin);
          glm::vec3 ax = (right * std::cos(a) + up * std::sin(a)) * size;
          glm::vec3 ay = (-right * std::sin(a) + up * std::cos(a)) * size;
          const glm::vec3 corners[4] = {p.position - ax - ay, p.position - ax + ay,
                                        p.position + ax + ay, p.position + ax - ay};
          for (const glm::vec3& q : corners)
            scratch.push_back(
                {{q.x, q.y, q.z}, {facing.x, facing.y, facing.z}, {c.r, c.g, c.b, c.a}});
        }
      }
      if (scratch.empty()) continue;
      const size_t quads = scratch.size() / 4;
      count += int(quads);
      glBindVertexArray(particleVao);
      glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch.size() * sizeof(GpuVertex)), scratch.data(),
                   GL_STREAM_DRAW);
      if (quads * 6 > particleIndexCapacity) {
        scratchIndices.clear();
        for (uint32_t q = 0; q < quads; ++q)
          scratchIndices.insert(scratchIndices.end(),
                                {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleEbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(scratchIndices.size() * sizeof(uint32_t)),
                     scratchIndices.data(), GL_DYNAMIC_DRAW);
        particleIndexCapacity = scratchIndices.size();
      }
      SetModel(glm::mat4(1));
      SetLook(glm::vec4(1), true, false, glm::vec3(0), 0, 0);
      glEnable(GL_BLEND);
      if (additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      else
        BlendOver();
      glDisable(GL_CULL_FACE);
      glDepthMask(GL_FALSE);
      glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
      ++calls;
      glDepthMask(GL_TRUE);
      glEnable(GL_CULL_FACE);
      glDisable(GL_BLEND);
    }
  }
};

ScenePass::ScenePass() : impl_(std::make_unique<Impl>()) {}
ScenePass::~ScenePass() = default;

bool ScenePass::Init() {
  return impl_->Init();
}

void ScenePass::Release() {
  impl_->Release();
}

void ScenePass::CollectGarbage() {
  if (!impl_->ready) return;
  for (auto it = impl_->meshes.begin(); it != impl_->meshes.end();) {
    if (it->second.owner.expired()) {
      Impl::Free(it->second);
      it = impl_->meshes.erase(it);
    } else {
      ++it;
    }
  }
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
  glUseProgram(d.program);

  const glm::mat4 viewProj = view.projection * view.view;
  glUniformMatrix4fv(d.u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(d.u.cameraPos, 1, glm::value_ptr(view.cameraPosition));
  glm::vec3 lightDir = glm::normalize(glm::vec3(0.35f, -0.8f, 0.45f));
  glm::vec3 lightColor(1.f, 0.97f, 0.92f), ambient(0.42f, 0.45f, 0.52f);
  if (Light* l = Light::main()) {
    glm::vec3 dir = l->direction();
    if (glm::length(dir) > 1e-6f) lightDir = glm::normalize(dir);
    lightColor = l->color * l->intensity;
    ambient = l->ambientColor;
  }
  glUniform3fv(d.u.lightDir, 1, glm::value_ptr(lightDir));
  glUniform3fv(d.u.lightColor, 1, glm::value_ptr(lightColor));
  glUniform3fv(d.u.ambient, 1, glm::value_ptr(ambient));

  d.opaque.clear();
  d.blended.clear();
  if (content.renderers)
    for (MeshRenderer* r : *content.renderers) {
      auto* f = r->gameObject().GetComponent<MeshFilter>();
      if (!f) continue;
      GpuMesh* g = d.Upload(f->sharedMesh);
      if (!g) continue;
      const Material* m = r->sharedMaterial.get();
      Impl::Item it{r, g, m, r->transform().localToWorldMatrix()};
      (m && m->color.a < 0.999f ? d.blended : d.opaque).push_back(it);
    }
  for (const auto& it : d.opaque) d.DrawItem(it, stats_.drawCalls);
  if (content.shadows) d.DrawShadows(*content.shadows, stats_.drawCalls);
  if (!d.blended.empty()) {
    // Far to near, so nearer see-through bodies cover farther ones.
    auto depthOf = [&](const Impl::Item& it) { return (view.view * it.model[3]).z; };
    std::stable_sort(d.blended.begin(), d.blended.end(),
                     [&](const auto& a, const auto& b) { return depthOf(a) > depthOf(b); });
    BlendOver();
    glDepthMask(GL_FALSE);
    for (const auto& it : d.blended) d.DrawItem(it, stats_.drawCalls);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  if (content.particles)
    d.DrawParticles(*content.particles, view, stats_.drawCalls, stats_.particles);
  glBindVertexArray(0);
  glUseProgram(0);
  glFrontFace(GL_CCW);
  glDisable(GL_CULL_FACE);
  if (!d.reportedError) {
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
      LogError("render: GL error 0x{:x} in the 3D pass", unsigned(e));
      d.reportedError = true;
    }
  }
}

}  // namespace eng::gl
