// Shader sources of the UI programs; compiled by the shared program builder.
#include "engine/gl/internal/ui_shader.h"

#include <string>

#include "engine/gl/internal/gl_program.h"

namespace eng::gl {

namespace {

// Builds the GLSL programs that draw UI vertices. Every program shares this vertex stage, which
// passes the attributes through and turns the float mode into a flat integer; adding 0.5 before
// truncation means 1.9999 still becomes 2. The fragment stage is joined from a common head, the
// functions a program kind needs and a matching main. BuildUIProgram picks those pieces, compiles
// them and looks up the uniforms the draw code sets.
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

// Fragment sources are put together from these pieces, one body per kind.
constexpr const char* kFragmentHead = R"(
uniform sampler2D uTex;
in vec2 vUv;
in vec2 vLocal;
in vec4 vShape;
in vec4 vColor;
in vec4 vColor2;
flat in int vMode;
out vec4 fragColor;
)";

// Modes 0 rounded rect, 1 ellipse: distance to the edge, covered fraction, border.
constexpr const char* kShapeFunction = R"(
vec4 Shape() {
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
  return vec4(col.rgb, col.a * cover);
}
)";

// Mode 3: a distance-field glyph with an optional outline; `d` is its texel.
constexpr const char* kTextFunction = R"(
vec4 Text(float d) {
  float w = max(fwidth(d) * 0.7, 1e-4);
  float fill = smoothstep(vShape.x - w, vShape.x + w, d);
  if (vShape.y < vShape.x - 1e-4) {
    float o = smoothstep(vShape.y - w, vShape.y + w, d);
    return mix(vec4(vColor2.rgb, vColor2.a * o), vColor, fill);
  }
  return vec4(vColor.rgb, vColor.a * fill);
}
)";

// Shape() still reads vMode, so one batch of this program may mix rounded rectangles and ellipses.
constexpr const char* kShapesMain = "void main() { fragColor = Shape(); }\n";
// The mode is not read here, so whatever is drawn with this program is treated as a textured quad.
constexpr const char* kTextureMain = "void main() { fragColor = texture(uTex, vUv) * vColor; }\n";
// The glyph distance is taken from the red channel alone.
constexpr const char* kTextMain = "void main() { fragColor = Text(texture(uTex, vUv).r); }\n";
// One texture read serves both textured modes.
constexpr const char* kAllMain = R"(
void main() {
  vec4 t = texture(uTex, vUv);
  if (vMode <= 1) fragColor = Shape();
  else if (vMode == 2) fragColor = t * vColor;
  else fragColor = Text(t.r);
}
)";

}  // namespace

// Writes to `out` only after a successful build, so on failure the caller's struct keeps its old
// values.
bool BuildUIProgram(UIProgramKind kind, UIProgram& out) {
  // The head goes first because GLSL needs the inputs and functions declared before the code that
  // uses them; main therefore comes last.
  std::string fragment = kFragmentHead;
  const char* what = "ui";
  switch (kind) {
    // The combined main calls both Shape() and Text(), so both functions must be joined in ahead
    // of it.
    case UIProgramKind::All: fragment = fragment + kShapeFunction + kTextFunction + kAllMain; break;
    case UIProgramKind::Shapes:
      fragment = fragment + kShapeFunction + kShapesMain;
      what = "ui shapes";
      break;
    case UIProgramKind::Texture:
      fragment += kTextureMain;
      what = "ui textures";
      break;
    case UIProgramKind::Text:
      fragment = fragment + kTextFunction + kTextMain;
      what = "ui text";
      break;
  }
  GLuint p = BuildProgram(what, kVertex, fragment.c_str());
  if (!p) return false;
  out.program = p;
  out.mvp = glGetUniformLocation(p, "uMvp");
  // A program that never samples uTex, such as the shapes one, can get -1 here; GL silently
  // ignores uniform writes to location -1.
  out.tex = glGetUniformLocation(p, "uTex");
  return true;
}

}  // namespace eng::gl
