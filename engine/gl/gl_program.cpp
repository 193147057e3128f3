// Shader compile and link with the driver's message in the log.
#include "engine/gl/internal/gl_program.h"

#include <vector>

#include "engine/core/log.h"

namespace eng::gl {

namespace {

// Builds a linked GL program from two shader sources, logging the driver's message on failure.
// BuildProgram sends both sources through Compile and links the results; InfoLog fetches the
// message for either kind of object. Failed objects are deleted before 0 is returned.
std::string InfoLog(GLuint object, bool program) {
  GLint len = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &len);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &len);
  // At least one zeroed character, so an empty log still yields a terminated string.
  std::vector<char> text(size_t(std::max(len, 1)), '\0');
  if (program)
    glGetProgramInfoLog(object, len, nullptr, text.data());
  else
    glGetShaderInfoLog(object, len, nullptr, text.data());
  return std::string(text.data());
}

GLuint Compile(const char* what, GLenum type, const char* source) {
  GLuint s = glCreateShader(type);
  // The header goes first because GLSL requires #version ahead of other code.
  const char* parts[2] = {kGlslHeader, source};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    LogError("render", "{} {} shader does not compile: {}", what,
             type == GL_VERTEX_SHADER ? "vertex" : "fragment", InfoLog(s, false));
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GLuint BuildProgram(const char* what, const char* vertexSource, const char* fragmentSource) {
  GLuint vs = Compile(what, GL_VERTEX_SHADER, vertexSource);
  // Compiled even if the vertex shader failed, so one run reports errors in both.
  GLuint fs = Compile(what, GL_FRAGMENT_SHADER, fragmentSource);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Attached shaders are only marked for deletion here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    LogError("render", "{} program does not link: {}", what, InfoLog(p, true));
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace eng::gl
