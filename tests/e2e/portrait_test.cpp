// Card portraits: a subtree drawn into a texture for UI sprites. The GL part
// runs this same test binary again under Xvfb; headless it yields no texture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gl/renderer.h"
#include "engine/gl/ui_gl.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/part_group.h"
#include "engine/sdl/sdl_window.h"
#include "tests/e2e/self_under_xvfb.h"

namespace {

// Environment variable that splits the tests between two processes: the InWindow tests skip unless
// it is set, and DrawsTheSubject skips when it is, so the child never starts another child.
constexpr const char* kInWindowFlag = "FC_PORTRAIT_IN_WINDOW";

// A one-box subject with an unlit pure red material, so its pixels can be compared with exact
// values whatever the lighting.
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

// Reads back level 0 of `tex` as RGBA bytes, bottom row first as GL stores it. Needs a current GL
// context, and `w` and `h` must be the texture's real size: glGetTexImage writes the whole level
// whatever the vector holds. Leaves `tex` bound.
std::vector<uint8_t> Pixels(int tex, int w, int h) {
  std::vector<uint8_t> px(size_t(w) * h * 4);
  glBindTexture(GL_TEXTURE_2D, GLuint(tex));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

// No window is opened here, so there is no GL to draw with; both a real subject and a null one
// must give 0.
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
  ASSERT_TRUE(eng::sdl::OpenWindow({}, error)) << error;
  eng::GameObject* model = RedBoxTemplate();
  eng::gl::PortraitOptions o;
  o.cameraPosition = {0, 0, -4};
  o.width = 64;
  o.height = 32;
  int tex = eng::gl::RenderPortrait(model, o);
  ASSERT_NE(tex, 0);
  auto px = Pixels(tex, 64, 32);
  // Captures `px` by reference, so after the second drawing refills `px` the same lambda reads the
  // new pixels. The 64 is the picture's width: (32, 16) starts at byte (16 * 64 + 32) * 4 = 4224.
  auto at = [&](int x, int y) { return &px[(size_t(y) * 64 + x) * 4]; };
  EXPECT_EQ(at(32, 16)[0], 255);  // the unlit red box in the middle
  EXPECT_EQ(at(32, 16)[1], 0);
  EXPECT_EQ(at(32, 16)[3], 255);
  EXPECT_EQ(at(1, 1)[3], 0) << "transparent around the subject";
  EXPECT_FALSE(model->activeSelf()) << "drawing a template leaves it inactive";

  // Redrawn in place: the same id, now from further away (smaller box).
  o.reuseTexture = tex;
  // Ten times the first distance, so the box shrinks to a few pixels: the centre stays red while 8
  // columns to its left is clear.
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
  // The textures are deleted while the window and its GL context still exist.
  GLuint ids[2] = {GLuint(tex), GLuint(other)};
  glDeleteTextures(2, ids);
  eng::sdl::CloseWindow();
}

// Two bodies of three parts (one mirrored, one turned), sharing their meshes.
eng::GameObject* TwoBodies(bool grouped) {
  // With `grouped` false the same tree is built without PartGroup, which gives the reference
  // picture for the comparison. Arm and leg hang under the torso, so a part's place comes from a
  // chain of transforms and not from its own alone.
  auto* root = eng::GameObject::Create("bodies");
  auto red = std::make_shared<eng::Mesh>(eng::MeshBuilder::Box(glm::vec3(1), {1, 0.2f, 0.2f, 1}));
  auto blue =
      std::make_shared<eng::Mesh>(eng::MeshBuilder::Box(glm::vec3(0.5f), {0.2f, 0.3f, 1, 1}));
  auto look = eng::Material::Create("lit");
  for (float x : {-1.2f, 1.2f}) {
    auto* body = eng::GameObject::Create("body", &root->transform());
    body->transform().SetLocalPosition({x, 0, 0});
    body->transform().SetLocalEulerAngles({0, 25, 0});
    auto part = [&](const char* name, eng::Transform* parent, const eng::MeshPtr& mesh) {
      auto* o = eng::GameObject::Create(name, parent);
      o->AddComponent<eng::MeshFilter>()->sharedMesh = mesh;
      o->AddComponent<eng::MeshRenderer>()->sharedMaterial = look;
      return o;
    };
    auto* torso = part("torso", &body->transform(), red);
    auto* arm = part("arm", &torso->transform(), blue);
    arm->transform().SetLocalPosition({0.7f, 0.4f, 0});
    arm->transform().SetLocalEulerAngles({0, 0, 35});
    auto* leg = part("leg", &torso->transform(), blue);
    leg->transform().SetLocalPosition({-0.4f, -0.7f, 0});
    // The negative x scale mirrors the leg, which also reverses its triangles' winding.
    leg->transform().SetLocalScale({-1, 1.5f, 1});
    // One group per body, added once all three of its parts are in place below it.
    if (grouped) body->AddComponent<eng::PartGroup>();
  }
  return root;
}

// Runs only inside the Xvfb child started below: parts merged into one mesh
// and drawn as instances land exactly where the lone parts do.
TEST(Portrait, GroupedPartsInWindow) {
  if (!std::getenv(kInWindowFlag)) GTEST_SKIP() << "runs under Xvfb from DrawsTheSubject";
  eng::Log::SetQuiet(true);
  eng::Engine engine;
  std::string error;
  ASSERT_TRUE(eng::sdl::OpenWindow({}, error)) << error;
  eng::gl::PortraitOptions o;
  o.cameraPosition = {0, 0.5f, -6};
  o.width = 96;
  o.height = 64;
  eng::GameObject* lone = TwoBodies(false);
  eng::GameObject* grouped = TwoBodies(true);
  std::vector<eng::MeshRenderer*> parts;
  grouped->GetComponentsInChildren<eng::MeshRenderer>(parts);
  ASSERT_EQ(parts.size(), 6u);
  // A nonzero group on every part shows that grouping took effect; without this check the test
  // could compare two ungrouped pictures and still pass.
  for (auto* r : parts) EXPECT_NE(r->partGroup, 0u) << r->gameObject().name();
  const int a = eng::gl::RenderPortrait(lone, o);
  const int b = eng::gl::RenderPortrait(grouped, o);
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  const auto pa = Pixels(a, 96, 64), pb = Pixels(b, 96, 64);
  int covered = 0, differing = 0;
  for (size_t i = 0; i < pa.size(); i += 4) {
    covered += pa[i + 3] != 0;
    // Counts channels, not pixels, and lets each differ by 1 for rounding.
    for (int c = 0; c < 4; ++c) differing += std::abs(int(pa[i + c]) - int(pb[i + c])) > 1;
  }
  // More than 614 of the 6144 pixels must be covered, or two empty pictures would pass as equal.
  EXPECT_GT(covered, 96 * 64 / 10) << "the bodies are in view";
  EXPECT_EQ(differing, 0);
  GLuint ids[2] = {GLuint(a), GLuint(b)};
  glDeleteTextures(2, ids);
  eng::sdl::CloseWindow();
}

TEST(Portrait, DrawsTheSubject) {
  if (std::getenv(kInWindowFlag)) GTEST_SKIP();
  if (!e2e::HaveXvfbRun()) GTEST_SKIP() << "no xvfb-run";
  const std::string cmd =
      e2e::SelfUnderXvfbCommand(kInWindowFlag, "640x480", "Portrait.*InWindow", true);
  EXPECT_EQ(system(cmd.c_str()), 0) << "run: " << cmd;
}

}  // namespace
