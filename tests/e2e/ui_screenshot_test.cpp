// The windowed demo under Xvfb: a scripted screenshot shows a drawn frame and
// the demo panel's button in its colour.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/support/error_lines.h"

namespace {

namespace fs = std::filesystem;

using e2e::Image;
using e2e::LoadPng;
using e2e::OnPath;

// Runs the windowed game under a private X server; its exit code.
int RunWindowed(const fs::path& dir, const std::string& script, std::string& err) {
  std::ofstream(dir / "script.json") << script;
  std::vector<std::string> args{"xvfb-run",
                                "-a",
                                "-s",
                                "-screen 0 1280x1400x24",
                                FC_BINARY_DIR "/app/fuseclash",
                                "--scene",
                                "Demo",
                                "--data-dir",
                                dir / "data",
                                "--seed",
                                "1",
                                "--window",
                                "540x1170",
                                "--script",
                                dir / "script.json"};
  return e2e::Spawn(dir, std::move(args), e2e::WindowedEnv(), err);
}

class UIScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run not installed";
    dir = fs::temp_directory_path() / ("fc_ui_shot_" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(UIScreenshot, DemoPanelIsDrawn) {
  const fs::path shot = dir / "demo.png";
  std::string err;
  int code = RunWindowed(
      dir, R"({"steps": [{"frames": 20}, {"screenshot": ")" + shot.string() + R"("}]})", err);
  ASSERT_EQ(code, 0) << err;
  test_support::ExpectErrorLines(err);
  Image img;
  ASSERT_TRUE(LoadPng(shot, img)) << "no screenshot at " << shot;
  ASSERT_EQ(img.w, 540);
  ASSERT_EQ(img.h, 1170);

  // Not blank: a drawn frame has many colours.
  std::set<int> colours;
  for (int y = 0; y < img.h; y += 7)
    for (int x = 0; x < img.w; x += 7) {
      glm::ivec3 c = img.At(x, y);
      colours.insert(c.r << 16 | c.g << 8 | c.b);
    }
  EXPECT_GT(colours.size(), 50u);

  // btnDemo: 420 x 140 canvas units, 570 units below the screen top on a
  // canvas scaled by sqrt(540/1080 * 1170/1920) = 0.552: centre (270, 315) px.
  // Its left part, clear of the label, is the button's own opaque green.
  const glm::ivec3 green(77, 204, 89);
  for (glm::ivec2 p : {glm::ivec2(172, 315), glm::ivec2(180, 300), glm::ivec2(366, 330)}) {
    glm::ivec3 c = img.At(p.x, p.y);
    EXPECT_LE(std::abs(c.r - green.r) + std::abs(c.g - green.g) + std::abs(c.b - green.b), 24)
        << "at " << p.x << "," << p.y << ": " << c.r << " " << c.g << " " << c.b;
  }
  // The label on it is white text.
  int white = 0;
  for (int x = 200; x < 340; ++x) {
    glm::ivec3 c = img.At(x, 315);
    white += c.r > 230 && c.g > 230 && c.b > 230;
  }
  EXPECT_GT(white, 5) << "no label drawn on the button";
}

}  // namespace
