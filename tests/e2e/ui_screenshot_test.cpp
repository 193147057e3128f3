// The windowed demo under Xvfb: a scripted screenshot shows a drawn frame and
// the demo panel's button in its colour.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <set>
#include <string>

#include "tests/e2e/windowed_fixture.h"

namespace {

using e2e::Image;

class UIScreenshot : public e2e::WindowedFixture {
 protected:
  UIScreenshot() : WindowedFixture("fc_ui_shot") {}
};

TEST_F(UIScreenshot, DemoPanelIsDrawn) {
  std::string err;
  int code = RunWindowed(
      "1280x1400",
      {"--scene", "Demo", "--data-dir", dir / "data", "--seed", "1", "--window", "540x1170",
       "--script", WriteScript(R"({"steps": [{"frames": 20}, )" + ShotStep("demo") + "]}")},
      err);
  ASSERT_EQ(code, 0) << err;
  Image img = Shot("demo", 540, 1170);
  if (img.w == 0) return;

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
    EXPECT_LE(e2e::Distance(c, green), 24)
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
