// The play scene's HUD in a window under Xvfb: --screen sizes the window, the
// album's close button and the result screen's "No, thanks" are drawn inside
// a wide 900 x 1170 window, and a balance of 426000T stays in its pill on
// the default 540 x 1170 window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/support/error_lines.h"

namespace {

namespace fs = std::filesystem;

using e2e::Image;
using e2e::LoadPng;
using e2e::OnPath;

// Within `tol` of `want`, channel by channel summed.
bool Near(glm::ivec3 c, glm::ivec3 want, int tol) {
  return std::abs(c.r - want.r) + std::abs(c.g - want.g) + std::abs(c.b - want.b) <= tol;
}

class HudFitScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run not installed";
    dir = fs::temp_directory_path() / ("fc_hud_fit_" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (dir.empty()) return;
    // FC_KEEP_SHOTS=DIR keeps the pictures for a look.
    if (const char* keep = std::getenv("FC_KEEP_SHOTS")) {
      fs::create_directories(keep);
      for (auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".png")
          fs::copy_file(e.path(), fs::path(keep) / e.path().filename(),
                        fs::copy_options::overwrite_existing);
    }
    fs::remove_all(dir);
  }

  // The windowed game on `screen` (WxH) with `script`; its exit code.
  int Run(const std::string& screen, const std::string& script, std::string& err) {
    std::ofstream(dir / "script.json") << script;
    std::vector<std::string> args{"xvfb-run",
                                  "-a",
                                  "-s",
                                  "-screen 0 1280x1400x24",
                                  FC_BINARY_DIR "/app/fuseclash",
                                  "--data-dir",
                                  dir / ("data" + screen),
                                  "--seed",
                                  "1",
                                  "--screen",
                                  screen,
                                  "--script",
                                  dir / "script.json"};
    int code = e2e::Spawn(dir, std::move(args), e2e::WindowedEnv(), err);
    test_support::ExpectErrorLines(err);
    return code;
  }

  Image Shot(const char* name, int w, int h) {
    Image img;
    EXPECT_TRUE(LoadPng(dir / name, img)) << "no screenshot " << name;
    EXPECT_EQ(img.w, w) << name << ": the window is not --screen's size";
    EXPECT_EQ(img.h, h) << name;
    return img;
  }

  fs::path dir;
};

// Past the tutorial, on the first level, with the album opened and closed and a
// battle fought to its result screen.
TEST_F(HudFitScreenshot, WideWindowShowsAlbumCloseAndNoThanks) {
  const std::string script = R"({"clock": "2024-03-01 21:45:10",
    "prefs": {"is_first_opened": 1, "tutorial_step": 3, "is_cache_irc_consent": 1, "coin": 5000.0},
    "steps": [{"frames": 30}, {"press": "cardIcon"}, {"wait": 0.6},
      {"screenshot": ")" + (dir / "album.png").string() +
                             R"("},
      {"press": "btnClose"}, {"wait": 0.6},
      {"fight": true}, {"until": "battle_end", "timeout": 120}, {"wait": 7.5},
      {"screenshot": ")" + (dir / "result.png").string() +
                             R"("}]})";
  std::string err;
  int code = Run("900x1170", script, err);
  if (code == 1 && err.find("not built in yet") != std::string::npos)
    GTEST_SKIP() << "window backend not in this build";
  ASSERT_EQ(code, 0) << err;

  // 1170 / 1920 pixels per canvas unit. The album's close button sits 460
  // right of and 770 above the screen's centre: (730, 116) from the top-left.
  // Left and right of its cross it is the button's red.
  Image album = Shot("album.png", 900, 1170);
  if (album.w == 900) {
    const glm::ivec3 red(230, 51, 56);
    for (int dx : {-22, 22})
      EXPECT_TRUE(Near(album.At(730 + dx, 116), red, 40))
          << "close button at " << 730 + dx << ",116: " << album.At(730 + dx, 116).r;
  }
  // "No, thanks" hangs 760 below the centre: white letters around y = 1048.
  Image result = Shot("result.png", 900, 1170);
  if (result.w == 900) {
    int white = 0;
    for (int y = 1036; y <= 1060; ++y)
      for (int x = 330; x < 570; ++x) {
        glm::ivec3 c = result.At(x, y);
        white += c.r > 190 && c.g > 190 && c.b > 190;
      }
    EXPECT_GT(white, 150) << "no \"No, thanks\" drawn in the window";
  }
}

TEST_F(HudFitScreenshot, HugeBalanceStaysInItsPill) {
  const std::string script = R"({"clock": "2024-03-01 21:45:10",
    "prefs": {"is_first_opened": 1, "tutorial_step": 3, "is_cache_irc_consent": 1, "coin": 4.26e17},
    "steps": [{"frames": 30}, {"screenshot": ")" +
                             (dir / "hud.png").string() + R"("}]})";
  std::string err;
  int code = Run("540x1170", script, err);
  if (code == 1 && err.find("not built in yet") != std::string::npos)
    GTEST_SKIP() << "window backend not in this build";
  ASSERT_EQ(code, 0) << err;
  Image hud = Shot("hud.png", 540, 1170);
  if (hud.w != 540) return;
  // Half a pixel per unit: the pill spans x 17..198 and y 21..71 from the
  // top-left. Its gold digits are inside, none right of it.
  const glm::ivec3 gold(255, 204, 51);
  int inside = 0, outside = 0;
  for (int y = 26; y <= 66; ++y) {
    for (int x = 70; x < 196; ++x) inside += Near(hud.At(x, y), gold, 60);
    for (int x = 200; x < 280; ++x) outside += Near(hud.At(x, y), gold, 60);
  }
  EXPECT_GT(inside, 200) << "no balance drawn in the pill";
  EXPECT_EQ(outside, 0) << "the balance spills out of its pill";
}

}  // namespace
