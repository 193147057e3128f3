// Plays three levels headless from a fresh install through the built game
// (tests/scenarios/hud_three_levels.json): a merge with its new-card popup,
// purchases, fights, a plain claim, an ad claim and a no-thanks, and checks
// coins, level and prices in every dump against the HUD's rules.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "engine/json/json.h"
#include "game/ui/ui_controller.h"
#include "tests/app/run_game.h"

namespace {

namespace fs = std::filesystem;

struct Snapshot {
  float coin = 0, dinoPrice = 0, charPrice = 0, hudDino = 0, hudChar = 0;
  int lv = 0;
  eng::Json dump;
};

float PrefFloat(const eng::Json& prefs, const char* key, float def) {
  auto it = prefs.find(key);
  return it == prefs.end() ? def : it->at("value").get<float>();
}

// The tutorial's first defeat and step 1 are behind the player (they are
// played in tests/battle/tutorial_levels_test.cpp); step 2's hand and panel
// are tapped away on the second level before its purchase.
std::map<std::string, Snapshot> RunScenario() {
  const fs::path dir =
      fs::temp_directory_path() / ("fc_hud_scenario_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const testing_app::RunResult run =
      testing_app::RunGame({"--headless", "--scene", "GamePlay", "--seed", "5", "--script",
                            FC_SOURCE_DIR "/tests/scenarios/hud_three_levels.json", "--data-dir",
                            (dir / "data").string(), "--dump-state", (dir / "dump.jsonl").string(),
                            "--log-level", "error"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::map<std::string, Snapshot> out;
  for (eng::Json& d : testing_app::ReadDumps((dir / "dump.jsonl").string())) {
    Snapshot s;
    const eng::Json& prefs = d.at("prefs");
    s.coin = PrefFloat(prefs, "coin", 0);
    s.lv = static_cast<int>(PrefFloat(prefs, "lv", 0));
    s.dinoPrice = PrefFloat(prefs, "dinoPrice", 160);
    s.charPrice = PrefFloat(prefs, "charPrice", 160);
    s.hudDino = d.at("hud").at("dinoPrice").get<float>();
    s.hudChar = d.at("hud").at("charPrice").get<float>();
    s.dump = std::move(d);
    out[s.dump.at("label").get<std::string>()] = std::move(s);
  }
  // Kept on any failure, for its dump.
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
  return out;
}

TEST(HudScenario, ThreeLevelsFromAFreshInstall) {
  auto runs = RunScenario();
  for (const char* label : {"start", "merged", "bought0", "result0", "level1", "bought1", "result1",
                            "level2", "bought2", "result2", "level3"})
    ASSERT_TRUE(runs.count(label)) << label;

  // Fresh install: 500 coins, both prices caught up to floor(500 x 1.25 / 3).
  const Snapshot& start = runs["start"];
  EXPECT_EQ(start.coin, 500);
  EXPECT_EQ(start.lv, 0);
  EXPECT_EQ(start.hudDino, 208);
  EXPECT_EQ(start.hudChar, 208);
  EXPECT_EQ(start.dump["hud"]["texts"]["lv"], "LEVEL 1");
  EXPECT_EQ(start.dump["hud"]["texts"]["textCoin"], "500");

  const eng::Json& merged = runs["merged"].dump["popups"];
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged[0]["template"], "NewCardUI");
  EXPECT_EQ(merged[0]["title"], "NEW DINOSAUR");

  // Purchases: the HUD price is paid and that kind's price grows by 1.1.
  struct Buy {
    const char* before;
    const char* after;
    bool dino;
  };
  for (Buy b : {Buy{"start", "bought0", false}, Buy{"level1", "bought1", true},
                Buy{"level2", "bought2", true}}) {
    const Snapshot& s0 = runs[b.before];
    const Snapshot& s1 = runs[b.after];
    const float paid = b.dino ? s0.hudDino : s0.hudChar;
    EXPECT_EQ(s1.coin, s0.coin - paid) << b.after;
    EXPECT_EQ(b.dino ? s1.hudDino : s1.hudChar, UIController::NextPrice(paid)) << b.after;
    EXPECT_EQ(b.dino ? s1.hudChar : s1.hudDino, b.dino ? s0.hudChar : s0.hudDino) << b.after;
  }

  // Each result: base payout credited at once; then the way off pays its bonus
  // and prepares the next level (win) or the same one (loss).
  struct Level {
    const char* bought;
    const char* result;
    const char* after;
    int multiplier;  // 0 plain claim or no thanks; -1 the ad claim's sector
  };
  for (Level l :
       {Level{"bought0", "result0", "level1", 0}, Level{"bought1", "result1", "level2", -1},
        Level{"bought2", "result2", "level3", 0}}) {
    const Snapshot& b = runs[l.bought];
    const Snapshot& r = runs[l.result];
    const Snapshot& a = runs[l.after];
    ASSERT_EQ(r.dump["popups"].size(), 1u) << l.result;
    const eng::Json& screen = r.dump["popups"][0];
    ASSERT_EQ(screen["template"], "uiResult");
    const bool win = screen["isWin"].get<bool>();
    const float drops = r.dump["battle"]["coinEarn"].get<float>();
    const float base = screen["coinEarn"].get<float>();
    EXPECT_EQ(base, drops * (win ? 10.f : 3.f)) << l.result;
    EXPECT_EQ(r.coin, b.coin + std::floor(base)) << l.result;
    const float bonus = l.multiplier < 0 ? screen["coinBonus"].get<float>() : 0.f;
    EXPECT_EQ(a.coin, r.coin + std::floor(bonus)) << l.after;
    EXPECT_EQ(a.lv, r.lv + (win ? 1 : 0)) << l.after;
    if (win) {
      const auto p = UIController::CatchUpPrices(r.dinoPrice, r.charPrice, a.coin, 1.25f);
      EXPECT_EQ(a.hudDino, p.dino) << l.after;
      EXPECT_EQ(a.hudChar, p.charac) << l.after;
      EXPECT_EQ(a.dinoPrice, p.dino) << l.after;
    }
    EXPECT_TRUE(a.dump["popups"].empty()) << l.after;
    EXPECT_EQ(a.dump["hud"]["texts"]["lv"], "LEVEL " + std::to_string(a.lv + 1)) << l.after;
  }
}

}  // namespace
