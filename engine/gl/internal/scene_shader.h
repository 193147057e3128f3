// The 3D pass's one lit program: its uniforms, and the vertex and part
// layouts its attributes and uniform block read.
#pragma once
#include <glm/glm.hpp>

#include "engine/gl/ui_gl.h"

namespace eng::gl {

struct SceneVertex {
  float pos[3];
  float normal[3];
  float color[4];
  float part;  // which part matrix places this vertex
};

// One Part of the uniform block, std140: mat4, mat3 as three padded
// columns, vec4.
struct ScenePart {
  float model[16];
  float normal[12];
  float tint[4];
};
static_assert(sizeof(ScenePart) == 128, "std140 layout of Part");

ScenePart MakeScenePart(const glm::mat4& model, const glm::vec4& tint = glm::vec4(1));

// Points the vertex array's attributes at SceneVertex fields in `vbo`
// (and binds `ebo` to it when given).
void SetUpSceneVertexLayout(GLuint vao, GLuint vbo, GLuint ebo);

// Blending of see-through bodies and particles over what is drawn.
void BlendOver();

class SceneProgram {
 public:
  // With a current GL context; false (logged) when the shaders do not build.
  bool Build();
  void Release();
  bool built() const { return program_ != 0; }
  // Parts in the uniform block, and what a draw's first part is a multiple of
  // (the driver's buffer offset alignment).
  int maxParts() const { return maxParts_; }
  int alignParts() const { return alignParts_; }

  // Makes the program current with the view and the scene's main light.
  void Use(const glm::mat4& viewProj, const glm::vec3& cameraPosition) const;
  void SetPartsPerInstance(int parts) const;
  void SetLook(const glm::vec4& color, bool vertexColor, bool lit, const glm::vec3& emission,
               float emissionAmount, float inflate) const;

 private:
  GLuint program_ = 0;
  struct {
    GLint viewProj, partsPerInstance, inflate, color, vertexColor, lit, lightDir, lightColor,
        ambient, cameraPos, emission, emissionAmount;
  } u_{};
  int maxParts_ = 0;
  int alignParts_ = 1;
};

}  // namespace eng::gl
