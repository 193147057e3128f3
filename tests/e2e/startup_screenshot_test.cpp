// The start of the game in a window under Xvfb, on a 1080 x 2340 phone: the
// loading scene's art while a slow settings server answers, and the HUD
// clear of an 80 px notch.
#include <gtest/gtest.h>

#include <chrono>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "content/hud/hud_widgets.h"
#include "tests/e2e/windowed_fixture.h"
#include "tests/support/loopback_http_server.h"

namespace {

using e2e::Distance;
using e2e::Image;
using e2e::Rgb8;

// Pixels of `img` in rows [y0, y1) (top-left origin) within `tolerance` of `colour`.
int CountNear(const Image& img, int y0, int y1, glm::ivec3 colour, int tolerance) {
  int n = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = 0; x < img.w; x += 2) n += Distance(img.At(x, y), colour) <= tolerance;
  return n;
}

class StartUpScreenshot : public e2e::WindowedFixture {
 protected:
  StartUpScreenshot() : WindowedFixture("fc_start_shot") {}
  // Runs the windowed game at 1080 x 2340 with `extra` flags and `script`.
  int Run(const std::string& script, std::vector<std::string> extra, std::string& err) {
    std::vector<std::string> flags{"--data-dir", dir / "data", "--seed",   "1",
                                   "--window",   "1080x2340",  "--script", WriteScript(script)};
    flags.insert(flags.end(), extra.begin(), extra.end());
    return RunWindowed("1080x2340", flags, err);
  }
};

TEST_F(StartUpScreenshot, LoadingSceneShowsTheTitleWhileTheSettingsLoad) {
  test_support::LoopbackHttpServer server;
  server.Serve(200, R"({"StartCoin": "800"})");
  server.SetDelay(std::chrono::milliseconds(3000));
  std::string err;
  int code = Run(R"({"steps": [{"frames": 15}, )" + ShotStep("loading") +
                     R"(, {"until": "scene GamePlay", "timeout": 20}]})",
                 {"--remote-config", server.url()}, err);
  ASSERT_EQ(code, 0) << err;
  Image img = Shot("loading", 1080, 2340);
  if (img.w == 0) return;
  const glm::ivec3 sky(33, 51, 120), gold = Rgb8(content::hud::kGold),
                                     orange = Rgb8(content::hud::kOrange);
  EXPECT_LE(Distance(img.At(540, 60), sky), 12);  // the overlay covers the screen
  // The title: gold "FUSE" and orange "CLASH" in the upper half.
  EXPECT_GT(CountNear(img, 0, img.h / 2, gold, 40), 2000);
  EXPECT_GT(CountNear(img, 0, img.h / 2, orange, 40), 2000);
  // The bar's gold sweep near the bottom.
  EXPECT_GT(CountNear(img, img.h * 3 / 4, img.h, gold, 40), 200);
}

TEST_F(StartUpScreenshot, HudStaysClearOfTheNotch) {
  std::string err;
  // A returning player: consent answered, tutorial done, nothing covers the HUD.
  int code = Run(R"({"prefs": {"is_cache_irc_consent": 1, "tutorial_step": 3},
                     "steps": [{"frames": 30}, )" +
                     ShotStep("hud") + R"(]})",
                 {"--scene", "GamePlay", "--safe-area", "0,80,1080,2180"}, err);
  ASSERT_EQ(code, 0) << err;
  Image img = Shot("hud", 1080, 2340);
  if (img.w == 0) return;
  // The navy of the coin pill and the settings button: none in the notch's
  // 80 rows, plenty just below them.
  const glm::ivec3 navy = Rgb8(content::hud::kNavy);
  EXPECT_EQ(CountNear(img, 0, 80, navy, 30), 0);
  EXPECT_GT(CountNear(img, 80, 260, navy, 30), 1000);
}

}  // namespace
