// Card portraits: a subtree drawn into a texture for UI sprites. The GL part
// runs this same test binary again under Xvfb; headless it yields no texture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gl/backend.h"
#include "engine/gl/ui_gl.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace {

constexpr const char* kInWindowFlag = "FC_PORTRAIT_IN_WINDOW";

eng::GameObject* RedBoxTemplate() {
  auto* root = eng::GameObject::Create("CardModel");
  auto* body = eng::GameObject::Create("body", &root->transform());
  body->AddComponent<eng::MeshFilter>()->sharedMesh =
      std::make_shared<eng::Mesh>(eng::MeshBuilder::Box(glm::vec3(1), {1, 0, 0, 1}));
  auto m = eng::Material::Create("body");
  m->unlit = true;
  body->AddComponent<eng::MeshRenderer>()->sharedMaterial = m;
  root->SetActive(false);  // templates wait inactive
  return root;
}

std::vector<uint8_t> Pixels(int tex, int w, int h) {
  std::vector<uint8_t> px(size_t(w) * h * 4);
  glBindTexture(GL_TEXTURE_2D, GLuint(tex));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

TEST(Portrait, HeadlessGivesNoTexture) {
  eng::Log::SetQuiet(true);
  eng::Engine engine;
  EXPECT_EQ(eng::gl::RenderPortrait(RedBoxTemplate(), {}), 0);
  EXPECT_EQ(eng::gl::RenderPortrait(nullptr, {}), 0);
}

// Runs only inside the Xvfb child started below.
TEST(Portrait, InWindow) {
  if (!std::getenv(kInWindowFlag)) GTEST_SKIP() << "runs under Xvfb from DrawsTheSubject";
  eng::Log::SetQuiet(true);
  eng::Engine engine;
  std::string error;
  ASSERT_TRUE(eng::gl::Start({}, error)) << error;
  eng::GameObject* model = RedBoxTemplate();
  eng::gl::PortraitOptions o;
  o.cameraPosition = {0, 0, -4};
  o.width = 64;
  o.height = 32;
  int tex = eng::gl::RenderPortrait(model, o);
  ASSERT_NE(tex, 0);
  auto px = Pixels(tex, 64, 32);
  auto at = [&](int x, int y) { return &px[(size_t(y) * 64 + x) * 4]; };
  EXPECT_EQ(at(32, 16)[0], 255);  // the unlit red box in the middle
  EXPECT_EQ(at(32, 16)[1], 0);
  EXPECT_EQ(at(32, 16)[3], 255);
  EXPECT_EQ(at(1, 1)[3], 0) << "transparent around the subject";
  EXPECT_FALSE(model->activeSelf()) << "drawing a template leaves it inactive";

  // Redrawn in place: the same id, now from further away (smaller box).
  o.reuseTexture = tex;
  o.cameraPosition = {0, 0, -40};
  EXPECT_EQ(eng::gl::RenderPortrait(model, o), tex);
  px = Pixels(tex, 64, 32);
  EXPECT_EQ(at(32, 16)[0], 255);
  EXPECT_EQ(at(24, 16)[3], 0);
  // A second portrait is a texture of its own.
  o.reuseTexture = 0;
  int other = eng::gl::RenderPortrait(model, o);
  EXPECT_NE(other, 0);
  EXPECT_NE(other, tex);
  GLuint ids[2] = {GLuint(tex), GLuint(other)};
  glDeleteTextures(2, ids);
  eng::gl::Shutdown();
}

TEST(Portrait, DrawsTheSubject) {
  if (std::getenv(kInWindowFlag)) GTEST_SKIP();
  if (system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 ") + kInWindowFlag +
                          "=1 xvfb-run -a -s '-screen 0 640x480x24' '" + self +
                          "' --gtest_filter=Portrait.InWindow > /dev/null 2>&1";
  EXPECT_EQ(system(cmd.c_str()), 0) << "run: " << cmd;
}

}  // namespace
