// The 3D pass on GL 3.3 core: one lit program serves meshes, outlines,
// shadows and particles.
#include "engine/gl/scene_pass.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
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

// Every draw places its vertices by a part matrix from one uniform block:
// a lone mesh is one part, a PartGroup's merged mesh carries each vertex's
// part number, and instances of the same mesh and look follow each other in
// the block, so all of them go in one call.
// Light is worked out per vertex: back faces are culled and the models are
// low-poly with a normal per face, so the look is the same while a software
// renderer's per-pixel work shrinks to a multiply.
constexpr const char* kVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aPart;
struct Part {
  mat4 model;
  mat3 normal;
  vec4 tint;
};
layout(std140) uniform Parts {
  Part uParts[MAX_PARTS];
};
uniform mat4 uViewProj;
uniform int uPartsPerInstance;
uniform float uInflate;
uniform vec4 uColor;
uniform float uVertexColor;
uniform float uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uEmission;
uniform float uEmissionAmount;
out vec4 vColor;
void main() {
  int i = gl_InstanceID * uPartsPerInstance + int(aPart + 0.5);
  vec3 n = uParts[i].normal * aNormal;
  float len = length(n);
  n = len > 0.0 ? n / len : vec3(0.0, 1.0, 0.0);
  vec4 w = uParts[i].model * vec4(aPos, 1.0);
  w.xyz += n * uInflate;
  vec4 base = mix(vec4(1.0), aColor, uVertexColor) * uColor * uParts[i].tint;
  vec3 rgb = base.rgb;
  if (uLit > 0.5) {
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vec3 toEye = normalize(uCameraPos - w.xyz);
    // A soft rim keeps silhouettes readable against the ground.
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.2;
    rgb = rgb * (uAmbient + uLightColor * diffuse) + vec3(rim);
  }
  rgb = mix(rgb, uEmission, clamp(uEmissionAmount, 0.0, 1.0));
  vColor = vec4(rgb, base.a);
  gl_Position = uViewProj * w;
}
)";

constexpr const char* kFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

struct GpuVertex {
  float pos[3];
  float normal[3];
  float color[4];
  float part;  // which part matrix places this vertex
};

// One Part of the uniform block, std140: mat4, mat3 as three padded
// columns, vec4.
struct PartData {
  float model[16];
  float normal[12];
  float tint[4];
};
static_assert(sizeof(PartData) == 128, "std140 layout of Part");

// The block is at least 16 KiB everywhere; larger where the driver allows.
constexpr int kMaxPartsCap = 256;

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei count = 0;
  uint64_t version = ~0ull;
  std::weak_ptr<Mesh> owner;
};

// A PartGroup's meshes in part order, merged once and shared by every body
// made of the same part meshes.
struct MergedMesh {
  GpuMesh gpu;
  std::vector<std::weak_ptr<Mesh>> parts;
  std::vector<uint64_t> versions;
};

struct MeshListHash {
  size_t operator()(const std::vector<const Mesh*>& list) const {
    size_t h = list.size();
    for (const Mesh* m : list) h = h * 1000003u ^ std::hash<const Mesh*>()(m);
    return h;
  }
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
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(GpuVertex, part)));
  glBindVertexArray(0);
}

// Appends the mesh's vertices as part `part`.
void Pack(const Mesh& m, float part, std::vector<GpuVertex>& out) {
  const size_t base = out.size();
  out.resize(base + m.positions.size());
  for (size_t i = 0; i < m.positions.size(); ++i) {
    const glm::vec3 n = i < m.normals.size() ? m.normals[i] : glm::vec3(0, 1, 0);
    const glm::vec4 c = i < m.colors.size() ? m.colors[i] : glm::vec4(1);
    out[base + i] = {{m.positions[i].x, m.positions[i].y, m.positions[i].z},
                     {n.x, n.y, n.z},
                     {c.r, c.g, c.b, c.a},
                     part};
  }
}

PartData MakePart(const glm::mat4& model, const glm::vec4& tint = glm::vec4(1)) {
  PartData p;
  std::memcpy(p.model, glm::value_ptr(model), sizeof p.model);
  const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(model)));
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) p.normal[c * 4 + r] = n[c][r];
    p.normal[c * 4 + 3] = 0.f;
  }
  std::memcpy(p.tint, glm::value_ptr(tint), sizeof p.tint);
  return p;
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
    GLint viewProj, partsPerInstance, inflate, color, vertexColor, lit, lightDir, lightColor,
        ambient, cameraPos, emission, emissionAmount;
  } u{};
  int maxParts = 0;    // parts in the uniform block
  int alignParts = 1;  // a draw's first part is a multiple of this (buffer offset alignment)
  GLuint partsUbo = 0;
  size_t partsUboBytes = 0;
  std::unordered_map<const Mesh*, GpuMesh> meshes;
  std::unordered_map<std::vector<const Mesh*>, MergedMesh, MeshListHash> merged;
  std::vector<GpuVertex> scratch;
  std::vector<uint32_t> scratchIndices;
  std::vector<const Mesh*> scratchKey;
  MeshPtr disc;
  GLuint particleVao = 0, particleVbo = 0, particleEbo = 0;
  size_t particleIndexCapacity = 0, particleVertexBytes = 0;

  // One renderer this frame.
  struct Item {
    uint32_t group;  // PartGroup id, 0 alone
    int part;
    bool mirrored, blended;
    const Material* material;
    const MeshPtr* mesh;
    glm::mat4 model;
  };
  // One mesh to draw: a lone renderer, or the parts of a group sharing a look.
  struct Body {
    GpuMesh* mesh;
    const Material* material;
    bool mirrored;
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
    int firstPart, partsPerInstance, instances;
  };
  std::vector<Item> items;
  std::vector<Body> opaque, blended;
  std::vector<Draw> draws;
  std::vector<PartData> palette;

  bool Init() {
    if (ready) return true;
    if (failed) return false;
    GLint blockBytes = 0, align = 0;
    glGetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &blockBytes);
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &align);
    maxParts = std::clamp(int(blockBytes) / int(sizeof(PartData)), 16, kMaxPartsCap);
    alignParts = std::max(1, int(align) / int(sizeof(PartData)));
    const std::string vertex = fmt::format("#define MAX_PARTS {}\n{}", maxParts, kVertex);
    program = BuildProgram("3D", vertex.c_str(), kFragment);
    if (!program) {
      failed = true;
      return false;
    }
    auto loc = [&](const char* n) { return glGetUniformLocation(program, n); };
    u = {loc("uViewProj"),  loc("uPartsPerInstance"), loc("uInflate"),
         loc("uColor"),     loc("uVertexColor"),      loc("uLit"),
         loc("uLightDir"),  loc("uLightColor"),       loc("uAmbient"),
         loc("uCameraPos"), loc("uEmission"),         loc("uEmissionAmount")};
    glUniformBlockBinding(program, glGetUniformBlockIndex(program, "Parts"), 0);
    glGenBuffers(1, &partsUbo);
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
      for (auto& [key, m] : merged) Free(m.gpu);
      glDeleteProgram(program);
      glDeleteBuffers(1, &partsUbo);
      glDeleteVertexArrays(1, &particleVao);
      glDeleteBuffers(1, &particleVbo);
      glDeleteBuffers(1, &particleEbo);
    }
    meshes.clear();
    merged.clear();
    ready = failed = false;
    program = partsUbo = particleVao = particleVbo = particleEbo = 0;
    partsUboBytes = particleIndexCapacity = particleVertexBytes = 0;
  }

  static void Free(GpuMesh& g) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ebo);
    g = {};
  }

  // Sends scratch / scratchIndices into g.
  void Send(GpuMesh& g) {
    if (!g.vao) {
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ebo);
      SetUpLayout(g.vao, g.vbo, g.ebo);
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch.size() * sizeof(GpuVertex)), scratch.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(scratchIndices.size() * sizeof(uint32_t)),
                 scratchIndices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.count = GLsizei(scratchIndices.size());
  }

  GpuMesh* Upload(const MeshPtr& mesh) {
    if (!mesh || mesh->indices.empty()) return nullptr;
    GpuMesh& g = meshes[mesh.get()];
    // A freed mesh's address may be reused by a new one: compare owners.
    const bool sameOwner = !g.owner.expired() && g.owner.lock() == mesh;
    if (g.vao && sameOwner && g.version == mesh->version) return &g;
    scratch.clear();
    Pack(*mesh, 0.f, scratch);
    scratchIndices.assign(mesh->indices.begin(), mesh->indices.end());
    Send(g);
    g.version = mesh->version;
    g.owner = mesh;
    return &g;
  }

  // The merged mesh of items [first, first + count), made or refreshed when
  // a part mesh is new or changed.
  GpuMesh* UploadMerged(uint32_t first, uint32_t count) {
    scratchKey.clear();
    for (uint32_t i = first; i < first + count; ++i) scratchKey.push_back(items[i].mesh->get());
    auto it = merged.find(scratchKey);
    if (it != merged.end()) {
      MergedMesh& m = it->second;
      bool fresh = true;
      for (uint32_t i = 0; i < count && fresh; ++i) {
        const MeshPtr& mesh = *items[first + i].mesh;
        fresh =
            !m.parts[i].expired() && m.parts[i].lock() == mesh && m.versions[i] == mesh->version;
      }
      if (fresh) return &m.gpu;
    } else {
      it = merged.emplace(scratchKey, MergedMesh{}).first;
    }
    MergedMesh& m = it->second;
    m.parts.clear();
    m.versions.clear();
    scratch.clear();
    scratchIndices.clear();
    for (uint32_t i = 0; i < count; ++i) {
      const MeshPtr& mesh = *items[first + i].mesh;
      const auto base = uint32_t(scratch.size());
      Pack(*mesh, float(i), scratch);
      for (uint32_t index : mesh->indices) scratchIndices.push_back(base + index);
      m.parts.push_back(mesh);
      m.versions.push_back(mesh->version);
    }
    Send(m.gpu);
    return &m.gpu;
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

  // Renderers into items, sorted so a group's parts with one look are adjacent.
  void CollectItems(const std::vector<MeshRenderer*>& renderers, const SceneView& view,
                    StaticRenderers statics) {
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
    opaque.clear();
    blended.clear();
    for (uint32_t i = 0; i < items.size();) {
      uint32_t n = 1;
      const Item& it = items[i];
      if (it.group)
        while (i + n < items.size() && n < uint32_t(maxParts) && items[i + n].group == it.group &&
               items[i + n].material == it.material && items[i + n].mirrored == it.mirrored &&
               items[i + n].blended == it.blended)
          ++n;
      GpuMesh* g = it.group ? UploadMerged(i, n) : Upload(*it.mesh);
      if (g)
        (it.blended ? blended : opaque)
            .push_back({g, it.material, it.mirrored, i, n, (view.view * it.model[3]).z});
      i += n;
    }
  }

  int StartDraw() {
    while (palette.size() % size_t(alignParts)) palette.push_back(palette.front());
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
      const int most = std::max(1, maxParts / perInstance);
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
          palette.push_back(MakePart(items[bodies[i + k].firstItem + p].model));
      draws.push_back(d);
      i += n;
    }
  }

  void AddShadowDraws(const std::vector<BlobShadow*>& shadows) {
    GpuMesh* g = Upload(disc);
    if (!g) return;
    int inDraw = 0;
    for (BlobShadow* s : shadows) {
      if (!s->visible()) continue;
      const glm::vec3 p = s->transform().position();
      const float r = std::max(0.f, s->radius * std::abs(s->transform().lossyScale().x));
      if (r <= 0 || s->opacity <= 0) continue;
      if (inDraw == 0 || inDraw == maxParts) {
        draws.push_back({Kind::Shadow, true, g, nullptr, false, StartDraw(), 1, 0});
        inDraw = 0;
      }
      glm::mat4 model = glm::translate(glm::mat4(1), {p.x, s->groundHeight + 0.01f, p.z}) *
                        glm::scale(glm::mat4(1), {r, 1, r});
      palette.push_back(MakePart(model, {1, 1, 1, std::min(1.f, s->opacity)}));
      ++draws.back().instances;
      ++inDraw;
    }
  }

  // Sends the frame's part matrices, with room for a whole block past the last draw's start.
  void SendPalette() {
    const size_t bytes = (palette.size() + size_t(maxParts)) * sizeof(PartData);
    glBindBuffer(GL_UNIFORM_BUFFER, partsUbo);
    if (bytes > partsUboBytes) {
      partsUboBytes = bytes * 2;
      glBufferData(GL_UNIFORM_BUFFER, GLsizeiptr(partsUboBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_UNIFORM_BUFFER, 0, GLsizeiptr(palette.size() * sizeof(PartData)),
                    palette.data());
  }

  void BindParts(int firstPart, int perInstance) {
    glBindBufferRange(GL_UNIFORM_BUFFER, 0, partsUbo,
                      GLintptr(firstPart) * GLintptr(sizeof(PartData)),
                      GLsizeiptr(maxParts) * GLsizeiptr(sizeof(PartData)));
    glUniform1i(u.partsPerInstance, perInstance);
  }

  void Execute(const Draw& d, int& calls) {
    static const Material kPlain;
    BindParts(d.firstPart, d.partsPerInstance);
    glFrontFace(d.mirrored ? GL_CCW : GL_CW);
    glBindVertexArray(d.mesh->vao);
    if (d.kind == Kind::Shadow) {
      SetLook(glm::vec4(1), true, false, glm::vec3(0), 0, 0);
      glDrawElementsInstanced(GL_TRIANGLES, d.mesh->count, GL_UNSIGNED_INT, nullptr, d.instances);
      ++calls;
      return;
    }
    const Material& m = d.material ? *d.material : kPlain;
    if (m.outline) {
      // Back faces of a slightly larger body show as a rim around it.
      glCullFace(GL_FRONT);
      SetLook(m.outlineColor, false, false, glm::vec3(0), 0, m.outlineWidth);
      glDrawElementsInstanced(GL_TRIANGLES, d.mesh->count, GL_UNSIGNED_INT, nullptr, d.instances);
      glCullFace(GL_BACK);
      ++calls;
    }
    SetLook(m.color, true, !m.unlit, m.emissionColor, m.emission, 0);
    glDrawElementsInstanced(GL_TRIANGLES, d.mesh->count, GL_UNSIGNED_INT, nullptr, d.instances);
    ++calls;
  }

  // Camera-facing squares, one draw per blend kind.
  void DrawParticles(const std::vector<ParticleSystem*>& systems, const SceneView& view, int& calls,
                     int& count) {
    const glm::vec3 right = view.cameraRotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = view.cameraRotation * glm::vec3(0, 1, 0);
    const glm::vec3 facing = -(view.cameraRotation * glm::vec3(0, 0, 1));
    BindParts(0, 0);  // part 0 is the identity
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
                {{q.x, q.y, q.z}, {facing.x, facing.y, facing.z}, {c.r, c.g, c.b, c.a}, 0.f});
        }
      }
      if (scratch.empty()) continue;
      const size_t quads = scratch.size() / 4;
      count += int(quads);
      glBindVertexArray(particleVao);
      glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
      const size_t bytes = scratch.size() * sizeof(GpuVertex);
      if (bytes > particleVertexBytes) {
        // Grown, never made anew per frame: new storage costs the driver allocations.
        particleVertexBytes = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleVertexBytes), nullptr, GL_STREAM_DRAW);
      }
      glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), scratch.data());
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
      glFrontFace(GL_CW);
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
  for (auto it = impl_->merged.begin(); it != impl_->merged.end();) {
    auto& parts = it->second.parts;
    if (std::any_of(parts.begin(), parts.end(), [](const auto& p) { return p.expired(); })) {
      Impl::Free(it->second.gpu);
      it = impl_->merged.erase(it);
    } else {
      ++it;
    }
  }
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

  d.palette.clear();
  d.draws.clear();
  d.palette.push_back(MakePart(glm::mat4(1)));
  if (content.renderers) d.CollectItems(*content.renderers, view, content.statics);
  d.AddBodyDraws(d.opaque, false);
  if (content.shadows) d.AddShadowDraws(*content.shadows);
  if (!d.blended.empty()) {
    // Far to near, so nearer see-through bodies cover farther ones; equal
    // depths keep their order. (std::sort: stable_sort takes a buffer each frame.)
    std::sort(d.blended.begin(), d.blended.end(), [](const Impl::Body& a, const Impl::Body& b) {
      return a.depth != b.depth ? a.depth > b.depth : a.firstItem < b.firstItem;
    });
    d.AddBodyDraws(d.blended, true);
  }
  d.SendPalette();

  bool shadowState = false, blendState = false;
  for (const Impl::Draw& draw : d.draws) {
    const bool shadow = draw.kind == Impl::Kind::Shadow;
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
    d.Execute(draw, stats_.drawCalls);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  if (content.particles)
    d.DrawParticles(*content.particles, view, stats_.drawCalls, stats_.particles);
  glBindVertexArray(0);
  glUseProgram(0);
  glFrontFace(GL_CCW);
  glDisable(GL_CULL_FACE);
  if (!d.reportedError) {
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
      LogError("render", "GL error 0x{:x} in the 3D pass", unsigned(e));
      d.reportedError = true;
    }
  }
}

}  // namespace eng::gl
