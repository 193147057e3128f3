// Every shader program the renderer builds also compiles as GLSL ES 3.00, the
// language of the phone and web builds. The sources are read back from the
// driver after the renderer built its programs, so the check follows them
// wherever they live in the code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/gl/internal/scene_pass.h"
#include "engine/gl/internal/ui_shader.h"
#include "engine/gl/ui_gl.h"
#include "tests/engine/gl/offscreen_context.h"
#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;

struct ShaderSource {
  std::string name;  // program and stage, e.g. "ui text fragment"
  GLenum stage;
  std::string text;  // as the driver got it
};

// Program objects of the current context. Names are handed out from 1 up, so
// a fresh context's fit well under the bound.
std::set<GLuint> LivePrograms() {
  std::set<GLuint> live;
  for (GLuint name = 1; name < 4096; ++name)
    if (glIsProgram(name)) live.insert(name);
  return live;
}

std::vector<ShaderSource> SourcesOf(const std::string& program, GLuint id) {
  GLuint shaders[8];
  GLsizei count = 0;
  glGetAttachedShaders(id, 8, &count, shaders);
  std::vector<ShaderSource> out;
  for (GLsizei i = 0; i < count; ++i) {
    GLint type = 0, length = 0;
    glGetShaderiv(shaders[i], GL_SHADER_TYPE, &type);
    glGetShaderiv(shaders[i], GL_SHADER_SOURCE_LENGTH, &length);
    std::string text(size_t(std::max(length, 1)), '\0');
    glGetShaderSource(shaders[i], length, nullptr, text.data());
    text.resize(text.find('\0'));
    const bool vertex = type == GL_VERTEX_SHADER;
    out.push_back({program + (vertex ? " vertex" : " fragment"), GLenum(type), text});
  }
  return out;
}

// The shaders of the programs `build` made; none when it made none.
std::vector<ShaderSource> SourcesBuiltBy(const std::string& program,
                                         const std::function<bool()>& build) {
  const std::set<GLuint> before = LivePrograms();
  if (!build()) return {};
  std::vector<ShaderSource> out;
  for (GLuint id : LivePrograms())
    if (!before.count(id))
      for (ShaderSource& s : SourcesOf(program, id)) out.push_back(std::move(s));
  return out;
}

// The desktop "#version" line becomes the ES one; the rest stays as compiled.
std::string AsEs300(const std::string& text) {
  const bool versioned = text.rfind("#version", 0) == 0;
  return "#version 300 es\n" + (versioned ? text.substr(text.find('\n') + 1) : text);
}

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  for (size_t at = 0; at <= dirs.size();) {
    const size_t end = std::min(dirs.find(':', at), dirs.size());
    std::error_code ec;
    if (end > at && fs::exists(fs::path(dirs.substr(at, end - at)) / program, ec)) return true;
    at = end + 1;
  }
  return false;
}

TEST(GlslEs, EveryShaderCompilesAsEs300) {
  if (!OnPath("glslangValidator"))
    GTEST_SKIP() << "glslangValidator is not installed (Debian's glslang-tools; scripts/setup.sh "
                    "installs it): the shaders are not checked as GLSL ES 3.00";
  test_support::OffscreenContext context;
  ASSERT_TRUE(context.ok()) << context.error();

  std::vector<ShaderSource> shaders;
  auto add = [&](const std::string& program, const std::function<bool()>& build) {
    std::vector<ShaderSource> built = SourcesBuiltBy(program, build);
    EXPECT_EQ(built.size(), 2u) << program << ": no vertex and fragment shader built";
    for (ShaderSource& s : built) shaders.push_back(std::move(s));
  };
  eng::gl::ScenePass scene;
  add("3D", [&] { return scene.Init(); });
  const std::pair<eng::gl::UIProgramKind, const char*> kinds[] = {
      {eng::gl::UIProgramKind::All, "ui"},
      {eng::gl::UIProgramKind::Shapes, "ui shapes"},
      {eng::gl::UIProgramKind::Texture, "ui textures"},
      {eng::gl::UIProgramKind::Text, "ui text"}};
  static_assert(std::size(kinds) == eng::gl::kUIProgramKinds, "a UI program kind is not checked");
  for (const auto& [kind, name] : kinds) {
    add(name, [k = kind] {
      eng::gl::UIProgram program;
      return eng::gl::BuildUIProgram(k, program);
    });
  }

  const fs::path dir = fs::temp_directory_path() / ("fc_glsl_es_" + std::to_string(getpid()));
  fs::create_directories(dir);
  for (const ShaderSource& s : shaders) {
    std::string file = s.name;
    for (char& c : file)
      if (c == ' ') c = '_';
    const fs::path source = dir / (file + (s.stage == GL_VERTEX_SHADER ? ".vert" : ".frag"));
    {
      std::ofstream out(source);
      out << AsEs300(s.text);
    }
    const std::string out = (dir / (file + ".out")).string();
    const std::string err = (dir / (file + ".err")).string();
    const int pid = test_support::StartChild({"glslangValidator", source.string()},
                                             test_support::ThisEnvironment(), out, err);
    EXPECT_EQ(test_support::WaitChild(pid), 0)
        << "the " << s.name << " shader does not compile as GLSL ES 3.00:\n"
        << test_support::ReadText(out) << test_support::ReadText(err);
  }
  scene.Release();
  fs::remove_all(dir);
}

}  // namespace
