// The look scenarios (tests/scenarios/look_*.json) in a window under Xvfb at
// a 16:9 phone, a 19.5:9 phone and a 4:3 tablet: both sides at several
// levels, a valid and a refused drag held mid-way, a purchase, a fight with
// hits, a loss and a boss level won, the album. Every picture is taken at the
// window's size, nothing logs an error, and the fights end as their scenario
// means them to. FC_KEEP_SHOTS=DIR keeps the pictures for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "tests/e2e/e2e_support.h"
#include "tests/support/error_lines.h"

namespace {

namespace fs = std::filesystem;

using e2e::Image;
using e2e::LoadPng;
using e2e::OnPath;

struct Look {
  const char* scenario;
  const char* dumpLabel;  // the dump after the fight
  const char* result;     // how that fight ended
  std::vector<const char*> shots;
};

const Look kLooks[] = {
    {"look_sides_loss.json",
     "loss",
     "LOSE",
     {"look_sides_level.png", "look_drag_valid.png", "look_drag_invalid.png", "look_drop_back.png",
      "look_buy.png", "look_fight_hits.png", "look_loss_result.png"}},
    {"look_boss_win.json",
     "win",
     "WIN",
     {"look_boss_entrance.png", "look_boss_level.png", "look_boss_fight.png", "look_win_result.png",
      "look_album.png"}},
};

class LookScreenshot : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run not installed";
    dir = fs::temp_directory_path() /
          ("fc_look_" + std::string(GetParam()) + "_" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (dir.empty()) return;
    if (const char* keep = std::getenv("FC_KEEP_SHOTS")) {
      const fs::path to = fs::path(keep) / GetParam();
      fs::create_directories(to);
      for (auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".png")
          fs::copy_file(e.path(), to / e.path().filename(), fs::copy_options::overwrite_existing);
    }
    fs::remove_all(dir);
  }

  // One scenario in a window of the parameter's size; the pictures land in
  // `dir`, where the game runs. Its exit code.
  int Run(const Look& look, std::string& err) {
    const std::string name = fs::path(look.scenario).stem();
    std::vector<std::string> args{"xvfb-run",
                                  "-a",
                                  "-s",
                                  "-screen 0 1600x2400x24",
                                  "env",
                                  "-C",
                                  dir,
                                  FC_BINARY_DIR "/app/fuseclash",
                                  "--data-dir",
                                  dir / ("data_" + name),
                                  "--seed",
                                  "1",
                                  "--screen",
                                  GetParam(),
                                  "--dump-state",
                                  dir / (name + ".jsonl"),
                                  "--script",
                                  std::string(FC_SOURCE_DIR) + "/tests/scenarios/" + look.scenario};
    return e2e::Spawn(dir, std::move(args), e2e::WindowedEnv(), err);
  }

  // The battle section of the dump labelled `label`.
  eng::Json Battle(const std::string& dumpFile, const std::string& label) {
    std::ifstream in(dir / dumpFile);
    std::string line;
    while (std::getline(in, line)) {
      eng::Json d = eng::Json::parse(line, nullptr, false);
      if (!d.is_discarded() && d.value("label", "") == label) return d["battle"];
    }
    return {};
  }

  fs::path dir;
};

TEST_P(LookScreenshot, EveryPictureOfBothScenariosIsDrawnAndTheFightsEndAsMeant) {
  int w = 0, h = 0;
  ASSERT_EQ(std::sscanf(GetParam(), "%dx%d", &w, &h), 2);
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.scenario);
    std::string err;
    const int code = Run(look, err);
    ASSERT_EQ(code, 0) << err;
    test_support::ExpectErrorLines(err);

    const eng::Json battle =
        Battle(fs::path(look.scenario).stem().string() + ".jsonl", look.dumpLabel);
    ASSERT_TRUE(battle.is_object()) << "no \"" << look.dumpLabel << "\" dump";
    EXPECT_EQ(battle.value("state", ""), "END");
    EXPECT_EQ(battle.value("result", ""), look.result);

    for (const char* shot : look.shots) {
      Image img;
      ASSERT_TRUE(LoadPng(dir / shot, img)) << "no screenshot " << shot;
      EXPECT_EQ(img.w, w) << shot;
      EXPECT_EQ(img.h, h) << shot;
      // A drawn frame, not a blank or half-cleared one: many colours.
      std::set<int> colours;
      for (int y = 0; y < img.h; y += 11)
        for (int x = 0; x < img.w; x += 11) {
          const glm::ivec3 c = img.At(x, y);
          colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
      EXPECT_GT(colours.size(), 200u) << shot;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, LookScreenshot,
                         ::testing::Values("1080x1920", "1080x2340", "1536x2048"),
                         [](const auto& info) {
                           std::string n = info.param;
                           return "s" + n;
                         });

}  // namespace
