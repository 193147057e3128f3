// Shader sources of the UI program; compiled by the shared program builder.
#include "engine/gl/ui_shader.h"

#include "engine/gl/gl_program.h"

namespace eng::gl {

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aColor2;
layout(location = 6) in float aMode;
uniform mat4 uMvp;
out vec2 vUv;
out vec2 vLocal;
out vec4 vShape;
out vec4 vColor;
out vec4 vColor2;
flat out int vMode;
void main() {
  gl_Position = uMvp * vec4(aPos, 1.0);
  vUv = aUv;
  vLocal = aLocal;
  vShape = aShape;
  vColor = aColor;
  vColor2 = aColor2;
  vMode = int(aMode + 0.5);
}
)";

// Modes: 0 rounded rect, 1 ellipse, 2 texture, 3 distance-field text.
constexpr const char* kFragment = R"(
uniform sampler2D uTex;
in vec2 vUv;
in vec2 vLocal;
in vec4 vShape;
in vec4 vColor;
in vec4 vColor2;
flat in int vMode;
out vec4 fragColor;
void main() {
  vec4 c;
  if (vMode <= 1) {
    vec2 h = vShape.xy;
    float d;
    if (vMode == 0) {
      vec2 q = abs(vLocal) - (h - vec2(vShape.z));
      d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    } else {
      d = (length(vLocal / max(h, vec2(1e-4))) - 1.0) * min(h.x, h.y);
    }
    float w = max(fwidth(d), 1e-4);
    float cover = clamp(0.5 - d / w, 0.0, 1.0);
    vec4 col = vColor;
    if (vShape.w > 0.0) col = mix(vColor, vColor2, clamp(0.5 + (d + vShape.w) / w, 0.0, 1.0));
    c = vec4(col.rgb, col.a * cover);
  } else if (vMode == 2) {
    c = texture(uTex, vUv) * vColor;
  } else {
    float d = texture(uTex, vUv).r;
    float w = max(fwidth(d) * 0.7, 1e-4);
    float fill = smoothstep(vShape.x - w, vShape.x + w, d);
    if (vShape.y < vShape.x - 1e-4) {
      float o = smoothstep(vShape.y - w, vShape.y + w, d);
      c = mix(vec4(vColor2.rgb, vColor2.a * o), vColor, fill);
    } else {
      c = vec4(vColor.rgb, vColor.a * fill);
    }
  }
  fragColor = c;
}
)";

}  // namespace

bool BuildUIProgram(UIProgram& out) {
  GLuint p = BuildProgram("ui", kVertex, kFragment);
  if (!p) return false;
  out.program = p;
  out.mvp = glGetUniformLocation(p, "uMvp");
  out.tex = glGetUniformLocation(p, "uTex");
  return true;
}

}  // namespace eng::gl
