// The 3D pass's GPU copies of meshes: one per mesh, and one per PartGroup's
// part meshes merged, each sent again when its mesh changes.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/gl/internal/scene_shader.h"
#include "engine/render/mesh.h"

namespace eng::gl {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei count = 0;
  uint64_t version = ~0ull;
  std::weak_ptr<Mesh> owner;
};

class SceneMeshCache {
 public:
  // The upload of `mesh`, made or refreshed when it is new or changed; null
  // for a mesh without triangles. Needs a current GL context.
  GpuMesh* Upload(const MeshPtr& mesh);
  // The merged upload of `parts` (vertices carry their index as part number).
  GpuMesh* UploadMerged(std::span<const MeshPtr* const> parts);
  // Drops uploads of meshes nobody holds any more.
  void CollectGarbage();
  // Frees every upload (before the GL context goes away).
  void Release();

 private:
  // A PartGroup's meshes in part order, merged once and shared by every body
  // made of the same part meshes.
  struct MergedMesh {
    GpuMesh gpu;
    std::vector<std::weak_ptr<Mesh>> parts;
    std::vector<uint64_t> versions;
  };
  struct MeshListHash {
    size_t operator()(const std::vector<const Mesh*>& list) const;
  };
  static void Free(GpuMesh& g);
  // Sends scratch_ / scratchIndices_ into g.
  void Send(GpuMesh& g);

  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<std::vector<const Mesh*>, MergedMesh, MeshListHash> merged_;
  std::vector<SceneVertex> scratch_;
  std::vector<uint32_t> scratchIndices_;
  std::vector<const Mesh*> scratchKey_;
};

}  // namespace eng::gl
