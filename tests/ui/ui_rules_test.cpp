// The HUD and result screen's arithmetic: price growth and catch-up in single
// precision, the countdown text, the wheel's sector test and the bonus label.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/ui/ui_controller.h"
#include "game/ui/ui_result.h"

namespace {

TEST(HudPrices, GrowthFromTheDefaultPrice) {
  const float expected[] = {160, 176, 193, 212, 233, 256, 281, 309, 339, 372, 409};
  float price = 160;
  for (float e : expected) {
    EXPECT_EQ(price, e);
    price = UIController::NextPrice(price);
  }
}

TEST(HudPrices, CatchUpWithTheBalance) {
  struct Case {
    float dino, charac, coins, ratio;
    float wantDino, wantChar;
  };
  const Case cases[] = {
      {176, 212, 10000, 1.25f, 3458, 4166},  // the warrior is dearer and becomes n
      {212, 176, 10000, 1.25f, 4166, 3458},  // the dinosaur is dearer
      {176, 212, 300, 1.25f, 176, 212},      // n = 125 is not above the dearer price
      {160, 160, 380, 1.25f, 160, 160},      // n = 158: no catch-up
      {160, 160, 500, 1.25f, 208, 208},      // equal prices: both become n
      {160, 160, 384, 1.25f, 160, 160},      // n = 160 equals m: strictly above only
  };
  for (const Case& c : cases) {
    const auto p = UIController::CatchUpPrices(c.dino, c.charac, c.coins, c.ratio);
    EXPECT_EQ(p.dino, c.wantDino) << c.dino << " / " << c.charac << " at " << c.coins;
    EXPECT_EQ(p.charac, c.wantChar) << c.dino << " / " << c.charac << " at " << c.coins;
  }
}

// Both prices stored as 0 (a clamped negative price): the division by the
// dearer price must not store infinity or NaN.
TEST(HudPrices, CatchUpFromZeroPricesStaysFinite) {
  const auto p = UIController::CatchUpPrices(0, 0, 1200, 1.25f);
  EXPECT_EQ(p.dino, 500);
  EXPECT_EQ(p.charac, 500);
}

TEST(HudPrices, BalanceThatIsNoNumberLeavesPrices) {
  for (float coins :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    const auto p = UIController::CatchUpPrices(176, 212, coins, 1.25f);
    EXPECT_EQ(p.dino, 176);
    EXPECT_EQ(p.charac, 212);
  }
}

TEST(HudCountDown, TimeLeftToMidnight) {
  EXPECT_EQ(UIController::CountDownText(21, 45, 10), "02 : 14 : 49");
  EXPECT_EQ(UIController::CountDownText(0, 0, 0), "23 : 59 : 59");
  EXPECT_EQ(UIController::CountDownText(23, 59, 59), "00 : 00 : 00");
}

TEST(ResultWheel, SectorBoundsAndGap) {
  const std::vector<XBonus> wheel = {{-22, 2}, {-67, 3}};
  struct Case {
    float angle;
    int want;  // index, -1 = no sector
  };
  const Case cases[] = {
      {-44.f, 0},                              // -44.5 <= -44 <= 0
      {-44.5f, 0},                             // lower bound included
      {0.f, 0},                                // upper bound 0 = -22 + 22
      {-45.f, 1},                              // -89.5 <= -45 <= -45
      {-44.7f, -1},                            // in the half-degree gap
      {-89.5f, 1},  {-89.7f, -1}, {10.f, -1},  // positive angles never match
  };
  for (const Case& c : cases) EXPECT_EQ(UIResult::MatchSector(wheel, c.angle), c.want) << c.angle;
  // First match wins when sectors overlap.
  EXPECT_EQ(UIResult::MatchSector({{-22, 2}, {-30, 9}}, -25.f), 0);
}

TEST(ResultWheel, BonusLabelUsesShortestDecimal) {
  EXPECT_EQ(UIResult::LvCompleteText(10), "Level Completed Bonus x10");
  EXPECT_EQ(UIResult::LvCompleteText(2.5f), "Level Completed Bonus x2.5");
}

}  // namespace
