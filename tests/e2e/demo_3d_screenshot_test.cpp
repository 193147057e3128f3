// The windowed demo under Xvfb, 3D side: a scripted screenshot shows the lit
// shapes where the camera maths puts them, a blob shadow, the world-space
// health bar, and a frame that is not blank; without a display the windowed
// start fails with one line that points to --headless and Xvfb.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "content/demo_3d.h"
#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kW = 540, kH = 1170;

struct Shot {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  // Pixel at screen point (x, y) with the origin bottom-left, as the game counts.
  glm::ivec3 AtScreen(glm::vec2 p) const {
    int x = std::clamp(int(p.x), 0, w - 1), y = std::clamp(h - 1 - int(p.y), 0, h - 1);
    const unsigned char* px = &rgb[(size_t(y) * w + x) * 3];
    return {px[0], px[1], px[2]};
  }
};

int Brightness(glm::ivec3 c) {
  return c.r + c.g + c.b;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool OnPath(const char* tool) {
  const char* path = std::getenv("PATH");
  std::stringstream ss(path ? path : "");
  std::string dir;
  while (std::getline(ss, dir, ':'))
    if (!dir.empty() && access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
  return false;
}

// Runs `args` with `env`, stdout and stderr to files in `dir`; the exit code.
int Spawn(const fs::path& dir, std::vector<std::string> args, std::vector<std::string> env,
          std::string& err) {
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string outPath = dir / "stdout", errPath = dir / "stderr";
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  err = ReadFile(errPath);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The environment minus the display, plus quiet leak checks: the system's GL
// and D-Bus libraries keep allocations to exit, which is not ours to report.
std::vector<std::string> ChildEnv(bool keepDisplay) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string s(*e);
    if (!keepDisplay && (s.rfind("DISPLAY=", 0) == 0 || s.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
                         s.rfind("SDL_VIDEODRIVER=", 0) == 0))
      continue;
    if (s.rfind("ASAN_OPTIONS=", 0) == 0) continue;
    env.push_back(s);
  }
  env.push_back("ASAN_OPTIONS=detect_leaks=0");
  return env;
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

class Demo3DScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("fc_3d_shot_" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(Demo3DScreenshot, ShowsLitShapesShadowBarAndParticles) {
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run not installed";
  const fs::path shot = dir / "demo3d.png";
  std::ofstream(dir / "script.json")
      << R"({"steps": [{"frames": 24}, {"screenshot": ")" + shot.string() + R"("}]})";
  std::string err;
  int code = Spawn(dir,
                   {"xvfb-run", "-a", "-s", "-screen 0 1280x1400x24",
                    FC_BINARY_DIR "/app/fuseclash", "--data-dir", dir / "data", "--seed", "3",
                    "--scene", "Demo", "--window", "540x1170", "--script", dir / "script.json"},
                   ChildEnv(true), err);
  ASSERT_EQ(code, 0) << err;
  Shot img;
  int n = 0;
  unsigned char* px = stbi_load(shot.c_str(), &img.w, &img.h, &n, 3);
  ASSERT_NE(px, nullptr) << "no screenshot at " << shot;
  img.rgb.assign(px, px + size_t(img.w) * img.h * 3);
  stbi_image_free(px);
  ASSERT_EQ(img.w, kW);
  ASSERT_EQ(img.h, kH);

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
                   ChildEnv(false), err);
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
}

}  // namespace
