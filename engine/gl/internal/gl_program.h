// Compiling and linking the 3D renderer's shader programs.
#pragma once
#include <string>

#include "engine/gl/ui_gl.h"

namespace eng::gl {

// Desktop GLSL header; an Android build prefixes "#version 300 es" instead.
// Sources keep precision qualifiers and no fixed-pipeline names, so they
// compile on both.
constexpr const char* kGlslHeader = "#version 330 core\nprecision mediump float;\n";

// The renderer calls this once per GL context; 0 with a log line naming
// `what` when compiling or linking fails.
GLuint BuildProgram(const char* what, const char* vertexSource, const char* fragmentSource);

}  // namespace eng::gl
