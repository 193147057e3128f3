// The result screen near the coin clamp: what it shows is what the player
// gets, for the base payout credited on opening and for the bonus of a claim
// with an ad, when the clamp cuts either or both.
#include "engine/ui/text.h"
#include "game/progress/util.h"
#include "hud_fixture.h"

namespace {

TEST_F(HudTest, ResultPromisesWhatTheClampLetsIn) {
  constexpr float kCap = GlobalConfig::kCoinCap;
  struct Case {
    const char* what;
    float coin, drops;
  };
  const Case cases[] = {
      {"far below: paid whole", 1000, 37},
      {"the bonus cut", kCap - 2e15f, 1e14f},  // base 1e15 fits, x3 of it does not
      {"the base cut", kCap - 4e14f, 1e14f},   // base 1e15, room for 4e14
      {"at the clamp", kCap, 1e14f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load({.coin = c.coin, .lv = 4});
    Seconds(1);  // the rewarded video loads
    const float start = gc->GetCoin();
    bm->state = G_STATE::END;
    bm->result = GAME_RESULT::WIN;
    bm->coinEarn = c.drops;
    ui->ShowUIResult();
    UIResult* r = ui->uiResult;
    ASSERT_NE(r, nullptr);
    const float base = gc->GetCoin() - start;
    EXPECT_EQ(r->textCoinEarn->text, Util::ConvertNumber(base));
    r->arrowHook->SetLocalEulerAngles({0, 0, -67});  // a x3 sector
    r->UpdateCoinClaim();
    EXPECT_EQ(r->textCoinClaim->text, Util::ConvertNumber(base));
    const std::string promisedBonus = r->textCoinClaimX2->text;
    r->OnClickClaimX2();
    WatchRewardedAd();
    const std::string promisedTotal = r->textCoinEarn->text;
    Seconds(1.5f);
    const float bonus = gc->GetCoin() - start - base;
    EXPECT_EQ(promisedBonus, Util::ConvertNumber(bonus));
    EXPECT_EQ(promisedTotal, Util::ConvertNumber(gc->GetCoin() - start));
    EXPECT_LE(gc->GetCoin(), kCap);
    if (c.coin == kCap) {
      EXPECT_EQ(promisedTotal, "0") << "nothing fits, nothing promised";
    }
    if (c.coin == 1000) {
      EXPECT_EQ(bonus, 3 * 370);
    }
    TearDown();
  }
}

}  // namespace
