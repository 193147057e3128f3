// The UI's shader programs: distance-field shapes, textures and text, each
// with a program of its own, and one program drawing all three.
//
// A software renderer runs every branch of a shader for every pixel, so the
// all-in-one program costs each pixel the shapes, two texture reads and the
// text edge. Screen canvases, which cover most of the screen, draw each kind
// with its own program; world canvases (small bars and labels, many of them
// overlapping) keep the one program and so their fewer draws.
#pragma once
#include <cstdint>

#include "engine/gl/ui_gl.h"

namespace eng::gl {

// Which program draws a batch.
enum class UIProgramKind : uint8_t {
  All,      // every mode, by the vertex's mode
  Shapes,   // RoundRect and Ellipse
  Texture,  // Texture
  Text,     // Text
};
constexpr int kUIProgramKinds = 4;

struct UIProgram {
  GLuint program = 0;
  GLint mvp = -1, tex = -1;
};

// The UI renderer calls this once per GL context and kind; false with a log
// line on compile or link errors.
bool BuildUIProgram(UIProgramKind kind, UIProgram& out);

}  // namespace eng::gl
