// Mesh uploads of the 3D pass, keyed by mesh (or list of part meshes) and
// checked against the mesh's owner and version on every use.
#include "engine/gl/internal/scene_mesh_cache.h"

#include <algorithm>

namespace eng::gl {

namespace {

// Appends the mesh's vertices as part `part`.
void Pack(const Mesh& m, float part, std::vector<SceneVertex>& out) {
  const size_t base = out.size();
  out.resize(base + m.positions.size());
  for (size_t i = 0; i < m.positions.size(); ++i) {
    // A mesh may carry fewer normals or colours than positions: with 4 positions and 2 normals,
    // vertices 2 and 3 get the up vector, and missing colours become white.
    const glm::vec3 n = i < m.normals.size() ? m.normals[i] : glm::vec3(0, 1, 0);
    const glm::vec4 c = i < m.colors.size() ? m.colors[i] : glm::vec4(1);
    out[base + i] = {{m.positions[i].x, m.positions[i].y, m.positions[i].z},
                     {n.x, n.y, n.z},
                     {c.r, c.g, c.b, c.a},
                     part};
  }
}

}  // namespace

// Order counts as well as content, because a part's place in the list is written into its
// vertices: {a, b} and {b, a} need separate buffers.
size_t SceneMeshCache::MeshListHash::operator()(const std::vector<const Mesh*>& list) const {
  size_t h = list.size();
  for (const Mesh* m : list) h = h * 1000003u ^ std::hash<const Mesh*>()(m);
  return h;
}

// Resetting the whole entry zeroes `vao`, which is what makes a later Send create new GL objects.
void SceneMeshCache::Free(GpuMesh& g) {
  glDeleteVertexArrays(1, &g.vao);
  glDeleteBuffers(1, &g.vbo);
  glDeleteBuffers(1, &g.ebo);
  g = {};
}

void SceneMeshCache::Send(GpuMesh& g) {
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    SetUpSceneVertexLayout(g.vao, g.vbo, g.ebo);
  }
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch_.size() * sizeof(SceneVertex)), scratch_.data(),
               GL_STATIC_DRAW);
  // The index buffer binding belongs to the vertex array, so the array is bound first and unbound
  // last; otherwise the indices would attach to whichever array was current.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(scratchIndices_.size() * sizeof(uint32_t)),
               scratchIndices_.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  g.count = GLsizei(scratchIndices_.size());
}

GpuMesh* SceneMeshCache::Upload(const MeshPtr& mesh) {
  // Returns before the map lookup, so a null or empty mesh leaves no entry behind.
  if (!mesh || mesh->indices.empty()) return nullptr;
  GpuMesh& g = meshes_[mesh.get()];
  // A freed mesh's address may be reused by a new one: compare owners.
  const bool sameOwner = !g.owner.expired() && g.owner.lock() == mesh;
  if (g.vao && sameOwner && g.version == mesh->version) return &g;
  scratch_.clear();
  Pack(*mesh, 0.f, scratch_);
  scratchIndices_.assign(mesh->indices.begin(), mesh->indices.end());
  Send(g);
  g.version = mesh->version;
  g.owner = mesh;
  return &g;
}

// Every part must point to a non-null mesh, since its version and indices are read unchecked.
GpuMesh* SceneMeshCache::UploadMerged(std::span<const MeshPtr* const> parts) {
  scratchKey_.clear();
  for (const MeshPtr* mesh : parts) scratchKey_.push_back(mesh->get());
  auto it = merged_.find(scratchKey_);
  if (it != merged_.end()) {
    MergedMesh& m = it->second;
    bool fresh = true;
    // An equal key means an equal part count, so `i` stays within the stored parts and versions.
    // One stale part is enough to rebuild the whole buffer.
    for (size_t i = 0; i < parts.size() && fresh; ++i) {
      const MeshPtr& mesh = *parts[i];
      fresh = !m.parts[i].expired() && m.parts[i].lock() == mesh && m.versions[i] == mesh->version;
    }
    if (fresh) return &m.gpu;
  } else {
    it = merged_.emplace(scratchKey_, MergedMesh{}).first;
  }
  MergedMesh& m = it->second;
  m.parts.clear();
  m.versions.clear();
  scratch_.clear();
  scratchIndices_.clear();
  for (size_t i = 0; i < parts.size(); ++i) {
    const MeshPtr& mesh = *parts[i];
    // Indices are relative to their own mesh, so they shift by the vertices already packed: after
    // a 4-vertex part, index 2 of the next becomes 6.
    const auto base = uint32_t(scratch_.size());
    Pack(*mesh, float(i), scratch_);
    for (uint32_t index : mesh->indices) scratchIndices_.push_back(base + index);
    m.parts.push_back(mesh);
    m.versions.push_back(mesh->version);
  }
  Send(m.gpu);
  return &m.gpu;
}

// Owners are held weakly, so the cache never keeps a mesh alive. A merged entry goes as soon as
// one of its parts has died.
void SceneMeshCache::CollectGarbage() {
  for (auto it = merged_.begin(); it != merged_.end();) {
    auto& parts = it->second.parts;
    if (std::any_of(parts.begin(), parts.end(), [](const auto& p) { return p.expired(); })) {
      Free(it->second.gpu);
      it = merged_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      Free(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

// Needs the GL context still current, as Free deletes GL objects.
void SceneMeshCache::Release() {
  for (auto& [key, g] : meshes_) Free(g);
  for (auto& [key, m] : merged_) Free(m.gpu);
  meshes_.clear();
  merged_.clear();
}

}  // namespace eng::gl
