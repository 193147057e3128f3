// The play scene's HUD in a window under Xvfb: --screen sizes the window, the
// album's close button and the result screen's "No, thanks" are drawn inside
// a wide 900 x 1170 window, above the MREC shown with them, and a balance of
// 426000T stays in its pill on the default 540 x 1170 window.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "content/hud/hud_widgets.h"
#include "tests/e2e/windowed_fixture.h"

namespace {

using e2e::Image;

// Within `tol` of `want`, channel by channel summed.
bool Near(glm::ivec3 c, glm::ivec3 want, int tol) {
  return e2e::Distance(c, want) <= tol;
}

class HudFitScreenshot : public e2e::WindowedFixture {
 protected:
  HudFitScreenshot() : WindowedFixture("fc_hud_fit") {}

  // The windowed game on `screen` (WxH) with `script`; its exit code.
  int Run(const std::string& screen, const std::string& script, std::string& err) {
    return RunWindowed("1280x1400",
                       {"--data-dir", dir / ("data" + screen), "--seed", "1", "--screen", screen,
                        "--script", WriteScript(script)},
                       err);
  }
};

// Past the tutorial, on the first level, with the album opened and closed and a
// battle fought to its result screen (no banner: the one opened after the
// level's preparation would take the press on Fight).
TEST_F(HudFitScreenshot, WideWindowShowsAlbumCloseAndNoThanks) {
  const std::string script = R"({"clock": "2024-03-01 21:45:10",
    "prefs": {"is_first_opened": 1, "tutorial_step": 3, "is_cache_irc_consent": 1, "coin": 5000.0},
    "steps": [{"ads": {"fill": {"banner": false}}}, {"frames": 30}, {"press": "cardIcon"}, {"wait": 0.6},
      )" + ShotStep("album") +
                             R"(,
      {"press": "btnClose"}, {"wait": 0.6},
      {"fight": true}, {"until": "battle_end", "timeout": 120}, {"wait": 7.5},
      )" + ShotStep("result") +
                             R"(]})";
  std::string err;
  int code = Run("900x1170", script, err);
  ASSERT_EQ(code, 0) << err;

  // The MREC shows with the album and the result screen: 300 x 250 units at
  // the window's dpi of 256 (1.6 pixels a unit), centred, its top at y 674
  // and its yellow "Test Ad" badge around (253, 694). Both panels stand above it,
  // shrunk into the room there (1170 / 1920 pixels per canvas unit, times the
  // panel's scale).
  auto badge = [](const Image& img) {
    int yellow = 0;
    for (int y = 686; y <= 702; ++y)
      for (int x = 222; x <= 284; ++x) yellow += Near(img.At(x, y), glm::ivec3(250, 196, 46), 60);
    return yellow;
  };
  // The compact album (1400 high, its close button 30 over the top) at 0.75:
  // the close button, 460 right of its centre and 30 below its top edge, is
  // at (660, 37). Left and right of its cross it is the button's red.
  Image album = Shot("album", 900, 1170);
  if (album.w == 900) {
    EXPECT_GT(badge(album), 400) << "no MREC where the window's dpi puts it";
    const glm::ivec3 red = e2e::Rgb8(content::hud::kRed);
    for (int dx : {-16, 16})
      EXPECT_TRUE(Near(album.At(660 + dx, 37), red, 40))
          << "close button at " << 660 + dx << ",37: " << album.At(660 + dx, 37).r;
  }
  // The compact result panel (1050 high, 100 over its top, "No, thanks" 130
  // under it) at 0.84: white letters on the dimmed field around y = 638,
  // above the MREC's top edge.
  Image result = Shot("result", 900, 1170);
  if (result.w == 900) {
    EXPECT_GT(badge(result), 400) << "no MREC with the result screen";
    int white = 0, dark = 0;
    for (int y = 626; y <= 650; ++y)
      for (int x = 330; x < 570; ++x) {
        glm::ivec3 c = result.At(x, y);
        white += c.r > 190 && c.g > 190 && c.b > 190;
        dark += c.r + c.g + c.b < 200;
      }
    EXPECT_GT(white, 150) << "no \"No, thanks\" drawn in the window";
    EXPECT_GT(dark, 1000) << "\"No, thanks\" is not on the dimmed field";
  }
}

TEST_F(HudFitScreenshot, HugeBalanceStaysInItsPill) {
  const std::string script = R"({"clock": "2024-03-01 21:45:10",
    "prefs": {"is_first_opened": 1, "tutorial_step": 3, "is_cache_irc_consent": 1, "coin": 4.26e17},
    "steps": [{"wait": 1.6}, )" +
                             ShotStep("hud") + R"(]})";
  std::string err;
  int code = Run("540x1170", script, err);
  ASSERT_EQ(code, 0) << err;
  Image hud = Shot("hud", 540, 1170);
  if (hud.w != 540) return;
  // Half a pixel per unit: the pill spans x 17..198 and y 21..71 from the
  // top-left. Its gold digits are inside, none right of it.
  const glm::ivec3 gold = e2e::Rgb8(content::hud::kGold);
  int inside = 0, outside = 0;
  for (int y = 26; y <= 66; ++y) {
    for (int x = 70; x < 196; ++x) inside += Near(hud.At(x, y), gold, 60);
    for (int x = 200; x < 280; ++x) outside += Near(hud.At(x, y), gold, 60);
  }
  EXPECT_GT(inside, 200) << "no balance drawn in the pill";
  EXPECT_EQ(outside, 0) << "the balance spills out of its pill";
}

}  // namespace
