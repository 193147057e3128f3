// The tutorial's two levels on the shipped level document, played headless
// from a fresh install: level index 0 is lost by its preset units (a close
// fight), won after the one warrior the hand points at, and level index 1 is
// won after the one dinosaur of step 2, which ends the tutorial. A player who
// merges the two preset dinosaurs first loses and wins the same way. Each
// step's hand and panel are tapped away first and the pointed button pressed
// then, so exactly one unit is bought.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "engine/json/json.h"
#include "tests/app/run_game.h"

namespace {

using testing_app::RunGame;
using testing_app::TempDir;

std::string Scenario() {
  std::ifstream in(std::string(FC_SOURCE_DIR) + "/tests/scenarios/tutorial_first_defeat.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped scenario, with a merge of the preset dinosaurs (slots 11 and
// 13) before the first fight when `merge` is set.
std::string Script(bool merge) {
  std::string s = Scenario();
  if (merge) {
    const std::string firstFight = R"({"fight": true})";
    // The merge unlocks a card: its popup is closed before the fight.
    s.insert(s.find(firstFight), R"({"drag_slot": {"from": 13, "to": 11}}, {"wait": 1.0}, )"
                                 R"({"press": "btnClose"}, {"wait": 1.0}, )");
  }
  return s;
}

struct Side {
  int units = 0, standing = 0, kindCount = 0;
  double hp = 0, maxHp = 0;
};

Side Count(const eng::Json& dump, const char* side, const char* kind = nullptr) {
  Side s;
  for (const auto& u : dump["battle"]["units"]) {
    if (u["side"] != side) continue;
    ++s.units;
    if (kind && u["kind"] == kind) ++s.kindCount;
    s.maxHp += u["maxHp"].get<double>();
    if (u["dead"].get<bool>()) continue;
    ++s.standing;
    s.hp += u["hp"].get<double>();
  }
  return s;
}

int Pref(const eng::Json& dump, const char* key) {
  const eng::Json& prefs = dump.at("prefs");
  return prefs.contains(key) ? prefs.at(key).at("value").get<int>() : 0;
}

TEST(TutorialLevels, DesignedDefeatThenWinsAfterThePointedPurchases) {
  for (bool merge : {false, true}) {
    SCOPED_TRACE(merge ? "preset dinosaurs merged" : "presets as placed");
    TempDir dir;
    const std::string script = dir.Write("tutorial.json", Script(merge));
    auto run = RunGame({"--headless", "--scene", "GamePlay", "--seed", "1", "--data-dir",
                        dir.File("data"), "--script", script, "--dump-state",
                        dir.File("dump.jsonl"), "--log-level", "error"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::map<std::string, eng::Json> at;
    for (eng::Json& d : testing_app::ReadDumps(dir.File("dump.jsonl"))) {
      const std::string label = d.at("label").get<std::string>();
      at[label] = std::move(d);
    }
    for (const char* label : {"defeat", "retry", "won0", "level1", "won1", "level2"})
      ASSERT_TRUE(at.count(label)) << label;

    // Lost, but close: the enemies are worn down, not untouched.
    const eng::Json& defeat = at["defeat"];
    EXPECT_EQ(defeat["battle"]["result"], "LOSE");
    EXPECT_EQ(defeat["battle"]["lv"], 0);
    EXPECT_EQ(defeat["tutorial"]["tutorialStep"], 0) << "fought at full damage";
    EXPECT_EQ(Count(defeat, "ALLY").units, merge ? 2 : 3);
    const Side enemies = Count(defeat, "ENEMY");
    EXPECT_GT(enemies.standing, 0);
    EXPECT_LT(enemies.hp / enemies.maxHp, 0.5) << "a close fight, not a rout";
    EXPECT_GT(defeat["battle"]["coinEarn"].get<double>(), 0) << "the hits dropped coins";

    // The retry shows step 1; one warrior bought, the level is won.
    EXPECT_EQ(Pref(at["retry"], "tutorial_step"), 1);
    EXPECT_EQ(at["retry"]["tutorial"]["tutorialStep"], 1) << "the enemies bite for a third";
    const eng::Json& won0 = at["won0"];
    EXPECT_EQ(won0["battle"]["result"], "WIN");
    EXPECT_EQ(Count(won0, "ALLY").units, 4) << "the three presets and the bought warrior";
    EXPECT_EQ(Count(won0, "ALLY", "CHARACTER").kindCount, 2);
    EXPECT_EQ(Pref(won0, "tutorial_step"), 2);

    // Level index 1: step 2 and its one dinosaur win it, the tutorial ends.
    EXPECT_EQ(Pref(at["level1"], "lv"), 1);
    EXPECT_EQ(at["level1"]["tutorial"]["tutorialStep"], 2);
    const eng::Json& won1 = at["won1"];
    EXPECT_EQ(won1["battle"]["result"], "WIN");
    EXPECT_EQ(won1["battle"]["lv"], 1);
    EXPECT_EQ(Count(won1, "ALLY").units, 5);
    EXPECT_EQ(Pref(at["level2"], "lv"), 2);
    EXPECT_EQ(Pref(at["level2"], "tutorial_step"), 3);
    EXPECT_EQ(at["level2"]["tutorial"]["tutorialStep"], 3) << "full damage from here on";
  }
}

}  // namespace
