// Particles of the 3D pass: camera-facing squares streamed into buffers that
// grow and are kept, one draw per blend kind.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/gl/internal/scene_shader.h"

namespace eng {
class ParticleSystem;
}  // namespace eng

namespace eng::gl {

struct SceneView;

class SceneParticles {
 public:
  // With a current GL context, once the program is built.
  void Init();
  void Release();
  // Draws with `program` current and part 0 of the block the identity; adds
  // the particles drawn to `count`.
  void Draw(const SceneProgram& program, const std::vector<ParticleSystem*>& systems,
            const SceneView& view, int& count);

 private:
  // This frame's squares of one blend kind into scratch_.
  void Collect(const std::vector<ParticleSystem*>& systems, const SceneView& view, bool additive);
  // Sends scratch_ and enough indices for its squares.
  void Send(size_t quads);

  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
  size_t indexCapacity_ = 0, vertexBytes_ = 0;
  std::vector<SceneVertex> scratch_;
  std::vector<uint32_t> scratchIndices_;
};

}  // namespace eng::gl
