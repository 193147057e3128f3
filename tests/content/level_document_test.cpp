// The built-in level document: it parses, holds hundreds of levels of valid
// formations that grow, marks a boss every tenth level, and level 0 brings
// its own allies (the tutorial hides the buy buttons on its first try). How
// the tutorial's fights end is played in tests/battle/tutorial_levels_test.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "game/progress/config_lv_design.h"
#include "game/progress/game_types.h"

namespace {

ConfigLvDesign LoadDocument() {
  std::ifstream in(std::string(FC_SOURCE_DIR) + "/assets/Configs/LvDesign.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto doc = ParseConfigLvDesign(text.str(), error);
  EXPECT_TRUE(doc.has_value()) << error;
  return doc.value_or(ConfigLvDesign{});
}

// Strength in level-1 units: two units merge into one of the next level.
int Power(const std::vector<BObjData>& units) {
  int p = 0;
  for (auto& u : units) p += 1 << (u.lv - 1);
  return p;
}

void ExpectValidFormation(const std::vector<BObjData>& units, const std::string& what) {
  std::set<int> slots;
  for (auto& u : units) {
    EXPECT_TRUE(u.type == "DINOSAUR" || u.type == "CHARACTER") << what << " " << u.type;
    EXPECT_GE(u.lv, 1) << what;
    EXPECT_LE(u.lv, kMaxUnitLv) << what;
    EXPECT_GE(u.posIndex, 0) << what;
    EXPECT_LT(u.posIndex, 15) << what;
    EXPECT_TRUE(slots.insert(u.posIndex).second) << what << " slot " << u.posIndex << " twice";
  }
}

TEST(LevelDocument, LevelsAreValidAndBossesEveryTenth) {
  ConfigLvDesign doc = LoadDocument();
  ASSERT_GE(doc.liLvData.size(), 300u) << "weeks of play";
  for (size_t i = 0; i < doc.liLvData.size(); ++i) {
    const LvData& l = doc.liLvData[i];
    std::string what = "level index " + std::to_string(i);
    EXPECT_FALSE(l.liEOData.empty()) << what;
    ExpectValidFormation(l.liEOData, what + " enemies");
    ExpectValidFormation(l.liAOData, what + " allies");
    EXPECT_EQ(l.lvInfo, i % 10 == 9 ? 2 : 1) << what;
  }
}

TEST(LevelDocument, FormationsGrowInNumberAndLevel) {
  ConfigLvDesign doc = LoadDocument();
  ASSERT_GE(doc.liLvData.size(), 60u);
  // Compared decade by decade, so a boss and its breather do not count.
  int lastPower = 0;
  size_t lastCount = 0;
  for (size_t d = 0; d + 10 <= doc.liLvData.size(); d += 10) {
    int power = 0;
    size_t count = 0;
    for (size_t i = d; i < d + 10; ++i) {
      power += Power(doc.liLvData[i].liEOData);
      count += doc.liLvData[i].liEOData.size();
    }
    EXPECT_GT(power, lastPower) << "levels " << d << "..";
    EXPECT_GE(count, lastCount) << "levels " << d << "..";
    lastPower = power;
    lastCount = count;
  }
  EXPECT_GT(doc.liLvData.back().liEOData.size(), doc.liLvData.front().liEOData.size());
}

TEST(LevelDocument, FirstLevelBringsAlliesSecondLetsThePlayerBuy) {
  ConfigLvDesign doc = LoadDocument();
  ASSERT_GE(doc.liLvData.size(), 2u);
  const LvData& first = doc.liLvData[0];
  ASSERT_FALSE(first.liAOData.empty());
  // The first try is lost: the presets are no stronger than the enemies.
  EXPECT_LE(Power(first.liAOData), Power(first.liEOData));
  // Presets stand on the row nearest the camera, where bought units go too.
  for (auto& u : first.liAOData) EXPECT_GE(u.posIndex, 10);
  EXPECT_TRUE(doc.liLvData[1].liAOData.empty());
}

}  // namespace
