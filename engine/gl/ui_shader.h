// The UI's one shader program: distance-field shapes, textures and text.
#pragma once
#include "engine/gl/ui_gl.h"

namespace eng::gl {

struct UIProgram {
  GLuint program = 0;
  GLint mvp = -1, tex = -1;
};

// The UI renderer calls this once per GL context; false with a log line on
// compile or link errors.
bool BuildUIProgram(UIProgram& out);

}  // namespace eng::gl
