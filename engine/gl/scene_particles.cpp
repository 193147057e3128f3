// Particle squares of the 3D pass, sized, faded and spun by their system.
#include "engine/gl/internal/scene_particles.h"

#include <algorithm>
#include <cmath>

#include "engine/gl/internal/gl_calls.h"
#include "engine/gl/internal/scene_pass.h"
#include "engine/render/particle_system.h"

namespace eng::gl {

// Turns live particles into camera-facing squares on the CPU each frame and draws them with the
// shared scene program. Draw makes two passes, blended systems first and additive ones after; in
// each, Collect refills scratch_ with four world-space vertices a particle and Send uploads them.
// Init has to run before Draw, since Send writes into the buffers it creates.
void SceneParticles::Init() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  SetUpSceneVertexLayout(vao_, vbo_, ebo_);
}

// Zeroed capacities make Send allocate storage again after a later Init, whose new buffers start
// with none.
void SceneParticles::Release() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ebo_);
  vao_ = vbo_ = ebo_ = 0;
  indexCapacity_ = vertexBytes_ = 0;
}

void SceneParticles::Collect(const std::vector<ParticleSystem*>& systems, const SceneView& view,
                             bool additive) {
  const glm::vec3 right = view.cameraRotation * glm::vec3(1, 0, 0);
  const glm::vec3 up = view.cameraRotation * glm::vec3(0, 1, 0);
  const glm::vec3 facing = -(view.cameraRotation * glm::vec3(0, 0, 1));
  scratch_.clear();
  for (ParticleSystem* ps : systems) {
    if (ps->additive != additive) continue;
    for (const Particle& p : ps->particles()) {
      float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
      // The final 0.5 gives a half extent, as corners reach both ways from the centre: size 2,
      // endSizeScale 3 and t 0.5 give 2, a square 4 across.
      float size = p.size * (1.f + (ps->endSizeScale - 1.f) * t) * 0.5f;
      // With fadeStart 0.5, t 0.75 gives fade 0.5. A fadeStart of 1 or more means no fade and
      // avoids dividing by zero.
      float fade = ps->fadeStart < 1.f
                       ? 1.f - std::clamp((t - ps->fadeStart) / (1.f - ps->fadeStart), 0.f, 1.f)
                       : 1.f;
      glm::vec4 c = p.color;
      c.a *= fade;
      float a = glm::radians(p.spin);
      glm::vec3 ax = (right * std::cos(a) + up * std::sin(a)) * size;
      glm::vec3 ay = (-right * std::sin(a) + up * std::cos(a)) * size;
      // Corners run round the edge, which the index pattern in Send relies on.
      const glm::vec3 corners[4] = {p.position - ax - ay, p.position - ax + ay,
                                    p.position + ax + ay, p.position + ax - ay};
      for (const glm::vec3& q : corners)
        scratch_.push_back(
            {{q.x, q.y, q.z}, {facing.x, facing.y, facing.z}, {c.r, c.g, c.b, c.a}, 0.f});
    }
  }
}

void SceneParticles::Send(size_t quads) {
  // The element buffer binding below is recorded in the bound vertex array, so this comes first.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const size_t bytes = scratch_.size() * sizeof(SceneVertex);
  if (bytes > vertexBytes_) {
    // Grown, never made anew per frame: new storage costs the driver allocations.
    vertexBytes_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexBytes_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), scratch_.data());
  // Indices depend only on the quad count, so a smaller frame reuses the front of the list: after
  // 10 quads (60 indices), 8 quads need no upload.
  if (quads * 6 > indexCapacity_) {
    scratchIndices_.clear();
    for (uint32_t q = 0; q < quads; ++q)
      scratchIndices_.insert(scratchIndices_.end(),
                             {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(scratchIndices_.size() * sizeof(uint32_t)),
                 scratchIndices_.data(), GL_DYNAMIC_DRAW);
    indexCapacity_ = scratchIndices_.size();
  }
}

void SceneParticles::Draw(const SceneProgram& program, const std::vector<ParticleSystem*>& systems,
                          const SceneView& view, int& count) {
  for (bool additive : {false, true}) {
    Collect(systems, view, additive);
    if (scratch_.empty()) continue;
    const size_t quads = scratch_.size() / 4;
    count += int(quads);
    Send(quads);
    glFrontFace(GL_CW);
    program.SetLook(glm::vec4(1), true, false, glm::vec3(0), 0, 0);
    glEnable(GL_BLEND);
    // Additive squares add light but leave the target's alpha as it was.
    if (additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      BlendOver();
    glDisable(GL_CULL_FACE);
    // Squares are still depth-tested against the scene, but without depth writes they cannot hide
    // one another.
    glDepthMask(GL_FALSE);
    DrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
  }
}

}  // namespace eng::gl
