// The HUD on the real play scene: buy-button rows and purchases, the slot
// the second level reserves, a full grid, the progress strip, the countdown.
#include <functional>

#include "game/progress/remote_config.h"
#include "game/ui/progress_item.h"
#include "hud_fixture.h"

namespace {

TEST_F(HudTest, LevelZeroSellsWarriorsAndPricesGrow) {
  Load({.coin = 380, .lv = 0});
  // floor(380 x 1.25 / 3) = 158 is not above 160: no catch-up.
  EXPECT_EQ(ui->dinoPrice, 160);
  EXPECT_EQ(ui->charPrice, 160);
  EXPECT_TRUE(Shown(ui->btnSpawnCharCoin));
  EXPECT_FALSE(Shown(ui->btnSpawnCharAds));
  EXPECT_FALSE(Shown(ui->btnSpawnDinoCoin));
  EXPECT_FALSE(Shown(ui->btnSpawnDinoAds));

  const int before = Allies();
  ui->OnClickSpawnCharacterCoin();
  ui->OnClickSpawnCharacterCoin();
  EXPECT_EQ(Allies(), before + 2);
  EXPECT_EQ(gc->GetCoin(), 44);  // 380 - 160 - 176
  EXPECT_EQ(ui->charPrice, 193);
  EXPECT_EQ(gc->GetCharPrice(), 193);
  EXPECT_EQ(ui->dinoPrice, 160);  // kinds grow independently
  EXPECT_EQ(ui->textCharPrice->text, "193");
  Seconds(1.f);  // the counter counts down to the stored balance
  EXPECT_EQ(ui->textCoin->text, "44");
  EXPECT_FALSE(Shown(ui->btnSpawnCharCoin));
  EXPECT_TRUE(Shown(ui->btnSpawnCharAds));
  EXPECT_FALSE(Shown(ui->btnSpawnDinoCoin));
  EXPECT_FALSE(Shown(ui->btnSpawnDinoAds));
}

// A balance exactly at the price buys with coins; one coin short offers the ad.
TEST_F(HudTest, ABalanceEqualToThePriceStillBuysWithCoins) {
  struct Case {
    float coin;
    bool coinButtons;
  } cases[] = {{160, true}, {159, false}, {161, true}};
  for (const Case& c : cases) {
    Load({.coin = c.coin, .lv = 3});
    ASSERT_EQ(ui->dinoPrice, 160) << c.coin;
    ASSERT_EQ(ui->charPrice, 160) << c.coin;
    EXPECT_EQ(Shown(ui->btnSpawnDinoCoin), c.coinButtons) << c.coin;
    EXPECT_EQ(Shown(ui->btnSpawnCharCoin), c.coinButtons) << c.coin;
    EXPECT_EQ(Shown(ui->btnSpawnDinoAds), !c.coinButtons) << c.coin;
    EXPECT_EQ(Shown(ui->btnSpawnCharAds), !c.coinButtons) << c.coin;
    if (c.coin == 160) {
      const int before = Allies();
      ui->OnClickSpawnDinoCoin();
      EXPECT_EQ(Allies(), before + 1);
      EXPECT_EQ(gc->GetCoin(), 0);
      EXPECT_FALSE(Shown(ui->btnSpawnDinoCoin));
      EXPECT_FALSE(Shown(ui->btnSpawnCharCoin));
      EXPECT_TRUE(Shown(ui->btnSpawnCharAds));
    }
    TearDown();
  }
}

TEST_F(HudTest, LevelStartCatchesPricesUp) {
  Load({.coin = 500, .lv = 2});
  EXPECT_EQ(ui->dinoPrice, 208);
  EXPECT_EQ(ui->charPrice, 208);
  EXPECT_EQ(gc->GetDinoPrice(), 208);
  // Level 2 keeps both kinds: 500 covers 208.
  EXPECT_TRUE(Shown(ui->btnSpawnDinoCoin));
  EXPECT_TRUE(Shown(ui->btnSpawnCharCoin));
}

TEST_F(HudTest, SecondLevelPutsItsFirstDinosaurOnSlot13) {
  Load({.coin = 1000, .lv = 1});
  EXPECT_FALSE(Shown(ui->btnSpawnCharCoin));
  EXPECT_FALSE(Shown(ui->btnSpawnCharAds));
  ASSERT_EQ(bm->liAllyPosObj[13], nullptr);
  ui->OnClickSpawnDinoCoin();
  ASSERT_NE(bm->liAllyPosObj[13], nullptr);
  EXPECT_EQ(Allies(), 1);
  // With 13 taken the next one goes wherever GetRandomPosIndex says.
  ui->OnClickSpawnDinoCoin();
  EXPECT_EQ(Allies(), 2);
}

TEST_F(HudTest, FullGridBuysNothing) {
  Load({.coin = 100000, .lv = 3});
  for (int slot = bm->GetRandomPosIndex(); slot >= 0; slot = bm->GetRandomPosIndex())
    bm->SpawnRandomCharacter(slot, 1);
  ASSERT_EQ(Allies(), 15);
  const float coins = gc->GetCoin();
  const float dino = ui->dinoPrice, charac = ui->charPrice;
  // Each press says why nothing came.
  UIController* hud = ui;
  const std::function<void()> presses[] = {
      [hud] { hud->OnClickSpawnDinoCoin(); }, [hud] { hud->OnClickSpawnCharacterCoin(); },
      [hud] { hud->OnClickSpawnDinoAds(); }, [hud] { hud->OnClickSpawnCharacterAds(); }};
  for (const auto& press : presses) {
    Seconds(3);
    ASSERT_FALSE(Shown(ui->hint));
    press();
    Frames(1);
    EXPECT_TRUE(Shown(ui->hint));
    EXPECT_EQ(ui->textHint->text, UIController::kGridFullHint);
    EXPECT_EQ(platform::StandInAds::Current().showing(), platform::FullScreenKind::None);
  }
  EXPECT_EQ(Allies(), 15);
  EXPECT_EQ(gc->GetCoin(), coins);
  EXPECT_EQ(ui->dinoPrice, dino);
  EXPECT_EQ(ui->charPrice, charac);
}

TEST_F(HudTest, AdPurchaseGivesAUnitWithoutCoinsOrPriceRise) {
  Load({.coin = 50, .lv = 3});
  EXPECT_TRUE(Shown(ui->btnSpawnDinoAds));
  EXPECT_FALSE(Shown(ui->btnSpawnDinoCoin));
  Seconds(1);  // the rewarded video loads
  const int before = Allies();
  ui->OnClickSpawnDinoAds();
  EXPECT_EQ(Allies(), before);  // paid only once watched
  WatchRewardedAd();
  EXPECT_EQ(Allies(), before + 1);
  EXPECT_EQ(gc->GetCoin(), 50);
  EXPECT_EQ(ui->dinoPrice, 160);
}

TEST_F(HudTest, ProgressStripShowsTheBlockOfTen) {
  Load({.lv = 0});
  const int levels = static_cast<int>(RemoteConfig::Get().configLvDesign.liLvData.size());
  ASSERT_GE(levels, 30);
  struct Case {
    int lv;
    int filled;  // steps 0 .. filled-1 are filled
    bool marked;
  };
  const Case cases[] = {{9, 10, true},
                        {10, 1, true},
                        {23, 4, true},
                        {levels + 25, 0, false},
                        {INT32_MAX, 0, false}};  // a damaged store: no overflow past the limit
  for (const Case& c : cases) {
    eng::Prefs::Get().SetInt(GlobalConfig::kLv, c.lv);
    ui->UpdateProgressItem();
    ASSERT_EQ(ui->liProgressItem.size(), 10u);
    for (int i = 0; i < 10; ++i) {
      const ProgressItem* item = ui->liProgressItem[static_cast<size_t>(i)];
      EXPECT_EQ(item->image->enabled(), i < c.filled) << "level " << c.lv << " step " << i;
      const bool marked = Shown(item->battleIcon) || Shown(item->bossIcon);
      EXPECT_EQ(marked, c.marked) << "level " << c.lv << " step " << i;
    }
  }
  // Every tenth level of the built-in document is a boss.
  eng::Prefs::Get().SetInt(GlobalConfig::kLv, 9);
  ui->UpdateProgressItem();
  EXPECT_TRUE(Shown(ui->liProgressItem[9]->bossIcon));
  EXPECT_FALSE(Shown(ui->liProgressItem[9]->battleIcon));
  EXPECT_TRUE(Shown(ui->liProgressItem[0]->battleIcon));
}

TEST_F(HudTest, DailyGiftBadgeAndCountdown) {
  Load({.firstStart = true});
  // Never claimed: the first gift is ready.
  EXPECT_TRUE(ui->isDailyGiftReady);
  EXPECT_TRUE(Shown(ui->tagDailyGift));
  EXPECT_EQ(ui->countDownDailyGift->text, "READY");
  // Claimed today: the countdown shows the time to midnight.
  GlobalConfig::SetDailyGiftNumber(0);
  GlobalConfig::SetDailyGiftDate("2024-03-01 08:00:00");
  ui->UpdateDailyGiftState();
  EXPECT_FALSE(ui->isDailyGiftReady);
  EXPECT_FALSE(Shown(ui->tagDailyGift));
  ui->CountDownDailyGift();
  EXPECT_EQ(ui->countDownDailyGift->text.substr(0, 8), "02 : 14 ");
}

TEST_F(HudTest, FightWithoutAlliesIsRefusedWithAHint) {
  Load({.lv = 3});
  ASSERT_EQ(Allies(), 0);
  ui->OnClickFight();
  EXPECT_EQ(bm->state, G_STATE::PREPARE);
  EXPECT_TRUE(Shown(ui->uiPrepare));
  EXPECT_TRUE(Shown(ui->hint));
  Seconds(2.5f);
  EXPECT_FALSE(Shown(ui->hint));
}

}  // namespace

// DailyGiftMode gates the button (only 1 shows it) apart from the badge and
// countdown (any value but 0 keeps them running).
TEST_F(HudTest, DailyGiftModeGatesButtonAndCountdownApart) {
  struct Case {
    int mode;
    bool button;
    bool counting;
  };
  for (Case c : {Case{1, true, true}, Case{2, false, true}, Case{0, false, false}}) {
    Load({.lv = 3});
    GlobalConfig::SetDailyGiftNumber(0);
    GlobalConfig::SetDailyGiftDate("2024-03-01 08:00:00");
    ASSERT_NE(RemoteConfig::instance, nullptr);
    RemoteConfig::instance->DailyGiftMode = c.mode;
    engine().LoadSceneNow("GamePlay");  // the settings object lives across scene loads
    Frames(2);
    ui = UIController::instance;
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(Shown(&ui->dailyGiftIcon->gameObject()), c.button) << "mode " << c.mode;
    EXPECT_FALSE(ui->isDailyGiftReady) << "mode " << c.mode;
    const std::string first = ui->countDownDailyGift->text;
    EXPECT_EQ(first.substr(0, 8), c.counting ? "02 : 14 " : "") << "mode " << c.mode;
    engine().wallClock().Advance(3);
    Frames(1);
    EXPECT_EQ(ui->countDownDailyGift->text != first, c.counting) << "mode " << c.mode;
    TearDown();
  }
}
