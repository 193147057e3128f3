// The 3D pass on GL 3.3 core: one lit program serves meshes, outlines,
// shadows and particles.
#include "engine/gl/internal/scene_shader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/gl/internal/gl_program.h"
#include "engine/render/light.h"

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

// The block is at least 16 KiB everywhere; larger where the driver allows.
constexpr int kMaxPartsCap = 256;

}  // namespace

ScenePart MakeScenePart(const glm::mat4& model, const glm::vec4& tint) {
  ScenePart p;
  std::memcpy(p.model, glm::value_ptr(model), sizeof p.model);
  const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(model)));
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) p.normal[c * 4 + r] = n[c][r];
    p.normal[c * 4 + 3] = 0.f;
  }
  std::memcpy(p.tint, glm::value_ptr(tint), sizeof p.tint);
  return p;
}

void SetUpSceneVertexLayout(GLuint vao, GLuint vbo, GLuint ebo) {
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  if (ebo) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
  const GLsizei stride = sizeof(SceneVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(SceneVertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(SceneVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(SceneVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(SceneVertex, part)));
  glBindVertexArray(0);
}

void BlendOver() {
  glEnable(GL_BLEND);
  // Alpha accumulates coverage so the frame (and its screenshot) stays opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

bool SceneProgram::Build() {
  GLint blockBytes = 0, align = 0;
  glGetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &blockBytes);
  glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &align);
  maxParts_ = std::clamp(int(blockBytes) / int(sizeof(ScenePart)), 16, kMaxPartsCap);
  alignParts_ = std::max(1, int(align) / int(sizeof(ScenePart)));
  const std::string vertex = fmt::format("#define MAX_PARTS {}\n{}", maxParts_, kVertex);
  program_ = BuildProgram("3D", vertex.c_str(), kFragment);
  if (!program_) return false;
  auto loc = [&](const char* n) { return glGetUniformLocation(program_, n); };
  u_ = {loc("uViewProj"),  loc("uPartsPerInstance"), loc("uInflate"),
        loc("uColor"),     loc("uVertexColor"),      loc("uLit"),
        loc("uLightDir"),  loc("uLightColor"),       loc("uAmbient"),
        loc("uCameraPos"), loc("uEmission"),         loc("uEmissionAmount")};
  glUniformBlockBinding(program_, glGetUniformBlockIndex(program_, "Parts"), 0);
  return true;
}

void SceneProgram::Release() {
  if (program_) glDeleteProgram(program_);
  program_ = 0;
}

void SceneProgram::Use(const glm::mat4& viewProj, const glm::vec3& cameraPosition) const {
  glUseProgram(program_);
  glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(u_.cameraPos, 1, glm::value_ptr(cameraPosition));
  glm::vec3 lightDir = glm::normalize(glm::vec3(0.35f, -0.8f, 0.45f));
  glm::vec3 lightColor(1.f, 0.97f, 0.92f), ambient(0.42f, 0.45f, 0.52f);
  if (Light* l = Light::main()) {
    glm::vec3 dir = l->direction();
    if (glm::length(dir) > 1e-6f) lightDir = glm::normalize(dir);
    lightColor = l->color * l->intensity;
    ambient = l->ambientColor;
  }
  glUniform3fv(u_.lightDir, 1, glm::value_ptr(lightDir));
  glUniform3fv(u_.lightColor, 1, glm::value_ptr(lightColor));
  glUniform3fv(u_.ambient, 1, glm::value_ptr(ambient));
}

void SceneProgram::SetPartsPerInstance(int parts) const {
  glUniform1i(u_.partsPerInstance, parts);
}

void SceneProgram::SetLook(const glm::vec4& color, bool vertexColor, bool lit,
                           const glm::vec3& emission, float emissionAmount, float inflate) const {
  glUniform4fv(u_.color, 1, glm::value_ptr(color));
  glUniform1f(u_.vertexColor, vertexColor ? 1.f : 0.f);
  glUniform1f(u_.lit, lit ? 1.f : 0.f);
  glUniform3fv(u_.emission, 1, glm::value_ptr(emission));
  glUniform1f(u_.emissionAmount, emissionAmount);
  glUniform1f(u_.inflate, inflate);
}

}  // namespace eng::gl
