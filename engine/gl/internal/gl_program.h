// Compiling and linking the 3D renderer's shader programs.
#pragma once
#include <string>

#include "engine/gl/ui_gl.h"

namespace eng::gl {

// Desktop GLSL header; a GLES build (WebGL 2, a phone) defines FC_GLSL_ES
// for "#version 300 es", with the full precision desktop GL always gives.
// Sources keep precision qualifiers and no fixed-pipeline names, so they
// compile on both.
#ifdef FC_GLSL_ES
constexpr const char* kGlslHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
constexpr const char* kGlslHeader = "#version 330 core\nprecision mediump float;\n";
#endif

// The renderer calls this once per GL context; 0 with a log line naming
// `what` when compiling or linking fails.
GLuint BuildProgram(const char* what, const char* vertexSource, const char* fragmentSource);

}  // namespace eng::gl
