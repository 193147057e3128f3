// Mesh: triangle lists with per-vertex normals and colours, and their bounds.
// Shared between renderers through shared_ptr; the GL side uploads a mesh
// again whenever its version changes.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {

// Axis-aligned box by centre and half sizes.
struct Bounds {
  glm::vec3 center{0.f};
  glm::vec3 extents{0.f};
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.f; }
  static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) {
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  }
};

// Triangles are wound clockwise seen from the side their normal points to
// (numerically cross(b - a, c - a) points outward); the renderer culls the
// other side.
struct Mesh {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;  // one per position
  std::vector<glm::vec4> colors;   // one per position, linear 0..1
  std::vector<uint32_t> indices;   // three per triangle
  Bounds bounds;
  // Bumped by MarkChanged so uploaded copies know to refresh.
  uint64_t version = 0;
  // The same shape in fewer triangles, drawn instead where the body it is
  // part of is small on screen (the renderer picks); null draws this one.
  std::shared_ptr<Mesh> coarse;

  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }
  // Fills missing normals (up) and colours (white), drops indices that point
  // past the vertices (logged), recomputes bounds and bumps the version. Call
  // after editing the arrays.
  void MarkChanged();
  void RecalculateBounds();
  void Clear();
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace eng
