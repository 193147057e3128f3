// The ad scenarios in a window under Xvfb: ads_screenshots.json (the opened
// and folded collapsible banner, a rewarded ad, the result with its MREC, an
// app-open ad) on a phone, and fight_shapes.json (a full grid's level start
// under the opened banner, the fight above its MREC, the result) on the
// shortest phone the game meets. Every picture is drawn at
// the window's size and nothing logs an error. FC_KEEP_SHOTS=DIR keeps them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

struct AdShots {
  const char* scenario;
  const char* screen;
  std::vector<const char*> shots;
};

const AdShots kRuns[] = {
    {"ads_screenshots.json",
     "540x1170",
     {"ads_collapsible_open.png", "ads_banner.png", "ads_rewarded.png", "ads_result.png",
      "ads_result_mrec.png", "ads_app_open.png"}},
    {"fight_shapes.json",
     "540x960",
     {"fight_level_start.png", "fight_ready.png", "fight_mid.png", "fight_result.png"}},
};

class AdScreenshots : public ::testing::TestWithParam<AdShots> {
 protected:
  void SetUp() override {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run not installed";
    dir = fs::temp_directory_path() / ("fc_adshots_" + Name() + "_" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (dir.empty()) return;
    if (const char* keep = std::getenv("FC_KEEP_SHOTS")) {
      const fs::path to = fs::path(keep) / Name();
      fs::create_directories(to);
      for (auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".png")
          fs::copy_file(e.path(), to / e.path().filename(), fs::copy_options::overwrite_existing);
    }
    fs::remove_all(dir);
  }
  std::string Name() const {
    return fs::path(GetParam().scenario).stem().string() + "_" + GetParam().screen;
  }

  fs::path dir;
};

TEST_P(AdScreenshots, EveryPictureIsDrawnAtTheWindowsSize) {
  const AdShots& run = GetParam();
  int w = 0, h = 0;
  ASSERT_EQ(std::sscanf(run.screen, "%dx%d", &w, &h), 2);
  std::vector<std::string> args{
      "xvfb-run",   "-a",
      "-s",         "-screen 0 1600x2400x24",
      "env",        "-C",
      dir,          FC_BINARY_DIR "/app/fuseclash",
      "--data-dir", dir / "data",
      "--seed",     "1",
      "--screen",   run.screen,
      "--script",   std::string(FC_SOURCE_DIR) + "/tests/scenarios/" + run.scenario};
  std::string err;
  ASSERT_EQ(e2e::Spawn(dir, std::move(args), e2e::WindowedEnv(), err), 0) << err;
  test_support::ExpectErrorLines(err);
  for (const char* shot : run.shots) {
    Image img;
    ASSERT_TRUE(LoadPng(dir / shot, img)) << "no screenshot " << shot;
    EXPECT_EQ(img.w, w) << shot;
    EXPECT_EQ(img.h, h) << shot;
    // A drawn frame, not a blank or half-cleared one: many colours (a
    // full-screen ad's dimmed card has the fewest).
    std::set<int> colours;
    for (int y = 0; y < img.h; y += 11)
      for (int x = 0; x < img.w; x += 11) {
        const glm::ivec3 c = img.At(x, y);
        colours.insert(c.r << 16 | c.g << 8 | c.b);
      }
    EXPECT_GT(colours.size(), 60u) << shot;
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, AdScreenshots, ::testing::ValuesIn(kRuns), [](const auto& info) {
  std::string n = fs::path(info.param.scenario).stem().string() + "_" + info.param.screen;
  return n;
});

}  // namespace
