// The windowed demo under Xvfb, 3D side: a scripted screenshot shows the lit
// shapes where the camera maths puts them, a blob shadow, the world-space
// health bar, and a frame that is not blank; without a display the windowed
// start fails with one line that points to --headless and Xvfb.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/examples/demo_3d.h"
#include "engine/render/camera.h"
#include "tests/e2e/windowed_fixture.h"
#include "tests/support/error_lines.h"

namespace {

constexpr int kW = 540, kH = 1170;

using e2e::OnPath;
using e2e::Spawn;

int Brightness(glm::ivec3 c) {
  return c.r + c.g + c.b;
}

// Where the demo's objects land on a 540 x 1170 screen, from the same scene
// built headless in this process.
struct Layout {
  glm::vec2 sphere, cylinder, shadow, ground, bar, sky;
  float sphereRadiusPx = 0;
};

Layout DemoLayout() {
  eng::Log::SetQuiet(true);
  eng::Application::SetScreen(kW, kH);
  eng::Engine engine;
  content::BuildDemo3D();
  eng::Camera* cam = eng::Camera::main();
  EXPECT_NE(cam, nullptr);
  auto screen = [&](glm::vec3 world) { return glm::vec2(cam->WorldToScreenPoint(world)); };
  auto pos = [&](const char* name) {
    eng::GameObject* o = engine.Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->transform().position() : glm::vec3(0);
  };
  Layout l;
  glm::vec3 sphere = pos("DemoSphere");
  l.sphere = screen(sphere);
  l.sphereRadiusPx = glm::length(screen(sphere + cam->transform().right() * 0.7f) - l.sphere);
  l.cylinder = screen(pos("DemoCylinder"));
  glm::vec3 orb = pos("DemoFlash");
  // The near half of its shadow shows below the orb; open ground lies nearer still.
  l.shadow = screen({orb.x, 0, orb.z - 0.2f});
  l.ground = screen({orb.x, 0, orb.z - 1.3f});
  // The bar's filled left part: 0.5 world units left of and 0.2 below the canvas centre.
  eng::GameObject* canvas = engine.Find("DemoWorldCanvas");
  EXPECT_NE(canvas, nullptr);
  if (canvas)
    l.bar = screen(canvas->transform().position() - canvas->transform().right() * 0.5f -
                   canvas->transform().up() * 0.2f);
  l.sky = {kW / 2.f, kH - 10.f};
  return l;
}

// The no-display test needs no Xvfb; the screenshot test checks for it.
class Demo3DScreenshot : public e2e::WindowedFixture {
 protected:
  Demo3DScreenshot() : WindowedFixture("fc_3d_shot", false) {}
};

TEST_F(Demo3DScreenshot, ShowsLitShapesShadowBarAndParticles) {
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run not installed";
  std::string err;
  int code = RunWindowed(
      "1280x1400",
      {"--data-dir", dir / "data", "--seed", "3", "--scene", "Demo", "--window", "540x1170",
       "--script", WriteScript(R"({"steps": [{"frames": 24}, )" + ShotStep("demo3d") + "]}")},
      err);
  ASSERT_EQ(code, 0) << err;
  const e2e::Image img = Shot("demo3d", kW, kH);
  if (img.w == 0) return;

  // Not blank: a drawn frame has many colours.
  std::set<int> colours;
  for (int y = 0; y < img.h; y += 5)
    for (int x = 0; x < img.w; x += 5) {
      glm::ivec3 c = img.AtScreen({x, y});
      colours.insert(c.r << 16 | c.g << 8 | c.b);
    }
  EXPECT_GT(colours.size(), 200u);

  const Layout l = DemoLayout();
  auto trace = [](glm::ivec3 c) {
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
  };
  // Sky: the camera's background colour (0.55, 0.76, 0.93).
  glm::ivec3 sky = img.AtScreen(l.sky);
  EXPECT_NEAR(sky.r, 140, 6) << trace(sky);
  EXPECT_NEAR(sky.b, 237, 6) << trace(sky);
  // The red sphere and the blue cylinder sit where the camera projects them.
  glm::ivec3 sphere = img.AtScreen(l.sphere), cylinder = img.AtScreen(l.cylinder);
  EXPECT_GT(sphere.r, sphere.g + 60) << trace(sphere);
  EXPECT_GT(cylinder.b, cylinder.r + 60) << trace(cylinder);
  // Lit, not flat: across the sphere the shading changes.
  int lo = 999, hi = 0;
  for (float dx = -0.7f; dx <= 0.7f; dx += 0.1f) {
    int b = Brightness(img.AtScreen(l.sphere + glm::vec2(dx * l.sphereRadiusPx, 0)));
    lo = std::min(lo, b);
    hi = std::max(hi, b);
  }
  EXPECT_GT(hi - lo, 40) << "the sphere looks unlit";
  // The hovering orb's blob shadow darkens the ground under it.
  glm::ivec3 shadow = img.AtScreen(l.shadow), ground = img.AtScreen(l.ground);
  EXPECT_LT(Brightness(shadow), Brightness(ground) - 60)
      << "shadow " << trace(shadow) << " at " << l.shadow.x << "," << l.shadow.y << " ground "
      << trace(ground) << " at " << l.ground.x << "," << l.ground.y;
  EXPECT_GT(ground.g, ground.r + 40) << "open ground is green: " << trace(ground);
  // The world-space health bar's fill is red.
  glm::ivec3 bar = img.AtScreen(l.bar);
  EXPECT_GT(bar.r, 170) << trace(bar);
  EXPECT_LT(bar.g, 90) << trace(bar);
  // Confetti: the burst throws five bright colours; at least three show up
  // as saturated pixels not found elsewhere in the scene (pink, cyan-blue).
  int pink = 0, lightBlue = 0;
  for (int y = 0; y < img.h; y += 2)
    for (int x = 0; x < img.w; x += 2) {
      glm::ivec3 c = img.AtScreen({x, y});
      pink += c.r > 230 && c.g > 100 && c.g < 160 && c.b > 200;
      lightBlue += c.r < 110 && c.g > 180 && c.b > 230;
    }
  EXPECT_GT(pink + lightBlue, 10) << "no confetti in the frame";
}

TEST_F(Demo3DScreenshot, WithoutADisplayTheWindowedStartSaysWhatToDo) {
  std::string err;
  int code = Spawn(dir,
                   {FC_BINARY_DIR "/app/fuseclash", "--data-dir", dir / "data", "--scene", "Demo",
                    "--frames", "2"},
                   e2e::WindowedEnv(false), err);
  EXPECT_NE(code, 0);
  // Our own line is one, naming both ways out (SDL may add its own chatter).
  std::stringstream lines(err);
  std::string line;
  int ours = 0;
  while (std::getline(lines, line))
    if (line.rfind("fuseclash:", 0) == 0) {
      ++ours;
      EXPECT_NE(line.find("--headless"), std::string::npos) << line;
      EXPECT_NE(line.find("Xvfb"), std::string::npos) << line;
    }
  EXPECT_EQ(ours, 1) << err;
  test_support::ExpectErrorLines(err);
}

}  // namespace
