// Mesh bookkeeping: bounds, defaults for missing arrays, version bumps.
#include "engine/render/mesh.h"

#include <algorithm>

#include "engine/core/log.h"

namespace eng {

void Mesh::RecalculateBounds() {
  // front() on an empty vector is undefined, so a mesh without vertices gets a zero-size box at
  // the origin instead.
  if (positions.empty()) {
    bounds = {};
    return;
  }
  glm::vec3 lo = positions.front(), hi = positions.front();
  for (const glm::vec3& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::MarkChanged() {
  const size_t n = positions.size();
  // A longer array is cut to n as well; entries that stay keep their values.
  if (normals.size() != n) normals.resize(n, glm::vec3(0, 1, 0));
  if (colors.size() != n) colors.resize(n, glm::vec4(1.f));
  // Integer division rounds down: 8 indices give 8 / 3 * 3 = 6.
  const size_t whole = indices.size() / 3 * 3;
  if (whole != indices.size()) {
    LogWarning("mesh", "{} index(es) after the last whole triangle dropped",
               indices.size() - whole);
    indices.resize(whole);
  }
  // A triangle pointing past the vertices would read out of bounds on upload.
  size_t bad = 0;
  // After an erase t stays put, because the next triangle has slid into its place.
  for (size_t t = 0; t + 2 < indices.size();) {
    if (indices[t] >= n || indices[t + 1] >= n || indices[t + 2] >= n) {
      indices.erase(indices.begin() + t, indices.begin() + t + 3);
      ++bad;
    } else {
      t += 3;
    }
  }
  if (bad) LogWarning("mesh", "{} triangle(s) with out-of-range indices dropped", bad);
  RecalculateBounds();
  ++version;
}

void Mesh::Clear() {
  positions.clear();
  normals.clear();
  colors.clear();
  indices.clear();
  bounds = {};
  coarse.reset();
  // Counts on instead of returning to 0, so a copy uploaded earlier sees a different version.
  ++version;
}

}  // namespace eng
