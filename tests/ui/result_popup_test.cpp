// The result screen's payouts and ways off, and the album and new-card
// popups, on the real play scene.
#include "engine/core/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progress/tutorial.h"
#include "game/ui/card_item.h"
#include "game/ui/card_ui.h"
#include "game/ui/new_card_ui.h"
#include "hud_fixture.h"

namespace {

class ResultTest : public HudTest {
 protected:
  // A finished battle that dropped `drops` coins, then the result screen.
  void Finish(GAME_RESULT result, float drops) {
    bm->state = G_STATE::END;
    bm->result = result;
    bm->coinEarn = drops;
    ui->ShowUIResult();
    r = ui->uiResult;
    ASSERT_NE(r, nullptr);
  }
  // Puts the arrow at `a` degrees and reads the sector under it.
  void ArrowAt(float a) {
    r->arrowHook->SetLocalEulerAngles({0, 0, a});
    r->UpdateCoinClaim();
  }
  UIResult* r = nullptr;
};

TEST_F(ResultTest, BaseCreditedOnOpeningWithTheWinFactorShown) {
  struct Case {
    GAME_RESULT result;
    float credit;
  };
  for (Case c : {Case{GAME_RESULT::WIN, 370}, Case{GAME_RESULT::LOSE, 111}}) {
    Load({.coin = 1000, .lv = 4});
    Finish(c.result, 37);
    EXPECT_EQ(gc->GetCoin(), 1000 + c.credit);
    EXPECT_EQ(r->isWin, c.result == GAME_RESULT::WIN);
    EXPECT_EQ(Shown(r->victoryTitle), r->isWin);
    EXPECT_EQ(Shown(r->defeatTitle), !r->isWin);
    EXPECT_EQ(r->textLvComplete->text,
              r->isWin ? "Level Completed Bonus x10" : "Consolation Bonus x3");
    EXPECT_EQ(r->textCoinClaim->text, "");
    EXPECT_FALSE(Shown(&r->btnNoThank->gameObject()));
    EXPECT_TRUE(Shown(r->btnClaim));
    EXPECT_TRUE(Shown(r->btnClaimX2));
    TearDown();
  }
}

// A loss reads as a loss, and no ad is offered for a multiple of nothing;
// the tutorial's first defeat says "try again", and the try brings the help.
TEST_F(ResultTest, LossesAndEmptyPayoutsAreWordedForWhatTheyAre) {
  struct Case {
    int lv, step;
    GAME_RESULT result;
    float drops;
    std::string line;
    bool adOffer;
    const char* instead;  // label instead of the amount, or none
  } cases[] = {
      {4, 3, GAME_RESULT::LOSE, 37, "Consolation Bonus x3", true, nullptr},
      {4, 3, GAME_RESULT::LOSE, 0, UIResult::kNoCoinsText, false, UIResult::kTryAgain},
      {4, 3, GAME_RESULT::WIN, 0, "Level Completed Bonus x10", false, UIResult::kContinue},
      {4, 3, GAME_RESULT::WIN, 37, "Level Completed Bonus x10", true, nullptr},
      {0, 1, GAME_RESULT::LOSE, 12, UIResult::kTutorialDefeatText, false, UIResult::kTryAgain},
      {0, 0, GAME_RESULT::LOSE, 0, UIResult::kTutorialDefeatText, false, UIResult::kTryAgain},
      {0, 3, GAME_RESULT::LOSE, 12, "Consolation Bonus x3", true, nullptr},
  };
  for (const Case& c : cases) {
    Load({.coin = 1000, .lv = c.lv, .tutorialStep = c.step});
    Finish(c.result, c.drops);
    const std::string what = "level " + std::to_string(c.lv) + " step " + std::to_string(c.step) +
                             " drops " + std::to_string(c.drops);
    EXPECT_EQ(r->textLvComplete->text, c.line) << what;
    EXPECT_TRUE(Shown(r->btnClaim)) << what;
    EXPECT_EQ(Shown(r->btnClaimX2), c.adOffer) << what;
    // The wheel turns, and a loss shows its factor, only for an ad on offer.
    EXPECT_EQ(Shown(r->wheel), c.adOffer) << what;
    EXPECT_EQ(Shown(r->lossTag), c.adOffer && c.result == GAME_RESULT::LOSE) << what;
    const float angle = r->arrowHook->localEulerAngles().z;
    Seconds(0.1f);
    EXPECT_EQ(r->arrowHook->localEulerAngles().z != angle, c.adOffer) << what;
    EXPECT_EQ(Shown(r->claimAmountRow), c.instead == nullptr) << what;
    EXPECT_EQ(Shown(&r->textClaimInstead->gameObject()), c.instead != nullptr) << what;
    if (c.instead) {
      EXPECT_EQ(r->textClaimInstead->text, c.instead) << what;
    }
    TearDown();
  }

  // The first defeat's "TRY AGAIN" plays level index 0 again, with the hand.
  Load({.coin = 1000, .lv = 0, .tutorialStep = 1});
  Finish(GAME_RESULT::LOSE, 12);
  r->OnClickClaim();
  Seconds(1.5f);
  EXPECT_EQ(gc->GetLv(), 0);
  ASSERT_NE(Tutorial::instance, nullptr);
  EXPECT_TRUE(Shown(Tutorial::instance->handStep1));
}

// The screen is reused: a second opening must undo all the first one left.
TEST_F(ResultTest, ASecondOpeningStartsAfreshAfterAClaimedWin) {
  Load({.coin = 1000, .lv = 4});
  Finish(GAME_RESULT::WIN, 37);
  Seconds(5.2f);
  ASSERT_TRUE(Shown(&r->btnNoThank->gameObject()));
  ArrowAt(-67);
  r->OnClickClaimX2();
  WatchRewardedAd();
  // What the first opening leaves behind.
  ASSERT_FALSE(Shown(r->btnClaim));
  ASSERT_FALSE(Shown(r->btnClaimX2));
  ASSERT_NE(r->textCoinClaim->text, "");
  ASSERT_TRUE(r->isClaim);
  Seconds(1.5f);
  ASSERT_EQ(bm->state, G_STATE::PREPARE);
  const float coins = gc->GetCoin();

  Finish(GAME_RESULT::LOSE, 20);
  EXPECT_EQ(gc->GetCoin(), coins + 60);  // 20 x 3 once, not twice
  EXPECT_FALSE(r->isWin);
  EXPECT_FALSE(Shown(r->victoryTitle));
  EXPECT_TRUE(Shown(r->defeatTitle));
  EXPECT_FALSE(r->isClaim);
  EXPECT_EQ(r->textCoinEarn->text, "60");
  EXPECT_EQ(r->textCoinClaim->text, "");
  EXPECT_EQ(r->textCoinClaimX2->text, "");
  EXPECT_FALSE(Shown(&r->btnNoThank->gameObject()));
  EXPECT_TRUE(Shown(r->btnClaim));
  EXPECT_TRUE(Shown(r->btnClaimX2));
  // The arrow turns again and a plain claim pays and leaves as on a first opening.
  const float angle = r->arrowHook->localEulerAngles().z;
  Seconds(0.1f);
  EXPECT_NE(r->arrowHook->localEulerAngles().z, angle);
  r->OnClickClaim();
  Seconds(1.5f);
  EXPECT_EQ(gc->GetCoin(), coins + 60);
  EXPECT_EQ(gc->GetLv(), 5);  // a loss keeps the level
  EXPECT_EQ(bm->state, G_STATE::PREPARE);
}

TEST_F(ResultTest, WheelPicksTheBonusAndKeepsItInTheGap) {
  Load({.coin = 0, .lv = 4});
  Finish(GAME_RESULT::WIN, 37);
  ArrowAt(-44);
  EXPECT_EQ(r->textX2->text, "CLAIM X2");
  EXPECT_EQ(r->coinBonus, 740);
  ArrowAt(-45);
  EXPECT_EQ(r->textX2->text, "CLAIM X3");
  ArrowAt(-44.7f);  // the gap: last texts and bonus stay
  EXPECT_EQ(r->textX2->text, "CLAIM X3");
  EXPECT_EQ(r->coinBonus, 1110);
  EXPECT_EQ(r->textCoinClaim->text, "370");
  EXPECT_EQ(r->textCoinClaimX2->text, "1110");
}

TEST_F(ResultTest, ArrowTurnsClockwiseAt150DegreesASecond) {
  Load({.lv = 4});
  Finish(GAME_RESULT::WIN, 10);
  r->arrowHook->SetLocalEulerAngles({0, 0, 0});
  Seconds(0.5f);
  EXPECT_NEAR(r->ArrowAngle(), -75.f, 0.6f);
}

TEST_F(ResultTest, EveryWayOffPaysItsShareAndPicksTheLevel) {
  enum class Way { Claim, ClaimX2, NoThanks };
  struct Case {
    Way way;
    GAME_RESULT result;
    float paid;  // beyond the starting 1000, after leaving
    int lv;      // stored level after leaving (from 4)
  };
  const Case cases[] = {
      {Way::Claim, GAME_RESULT::WIN, 370, 5},
      {Way::ClaimX2, GAME_RESULT::WIN, 370 + 1110, 5},
      {Way::NoThanks, GAME_RESULT::WIN, 370, 5},
      {Way::Claim, GAME_RESULT::LOSE, 111, 4},
      {Way::ClaimX2, GAME_RESULT::LOSE, 111 + 333, 4},
      {Way::NoThanks, GAME_RESULT::LOSE, 111, 4},
  };
  for (const Case& c : cases) {
    Load({.coin = 1000, .lv = 4});
    Seconds(1);  // the rewarded video loads
    Finish(c.result, 37);
    ArrowAt(-67);  // a x3 sector
    switch (c.way) {
      case Way::Claim: r->OnClickClaim(); break;
      case Way::ClaimX2:
        r->OnClickClaimX2();
        WatchRewardedAd();
        break;
      case Way::NoThanks: r->OnClickNoThank(); break;
    }
    if (c.way != Way::NoThanks) {
      // The total shows at once, the buttons are gone, the level waits 1 s.
      EXPECT_EQ(r->textCoinEarn->text, c.way == Way::ClaimX2 ? Util::ConvertNumber(4 * r->coinEarn)
                                                             : Util::ConvertNumber(r->coinEarn));
      EXPECT_FALSE(Shown(r->btnClaim));
      EXPECT_FALSE(Shown(r->btnClaimX2));
      Seconds(0.9f);
      EXPECT_EQ(gc->GetLv(), 4);
      EXPECT_EQ(bm->state, G_STATE::END);
    }
    Seconds(0.5f);
    EXPECT_EQ(gc->GetCoin(), 1000 + c.paid) << static_cast<int>(c.way);
    EXPECT_EQ(gc->GetLv(), c.lv) << static_cast<int>(c.way);
    EXPECT_EQ(bm->state, G_STATE::PREPARE);
    EXPECT_FALSE(Shown(&r->gameObject()));  // scaled away and hidden
    TearDown();
  }
}

// Killed anywhere on the result screen (each frame's changes committed): the
// next start counts the won level once and credits a watched ad's bonus.
TEST_F(ResultTest, KilledOnTheResultScreenTheNextStartCompletesItOnce) {
  struct Case {
    const char* when;
    GAME_RESULT result;
    bool watched;
    float paid;  // beyond the starting 1000
    int lv;      // from 4
  };
  const Case cases[] = {
      {"after the payout of a win", GAME_RESULT::WIN, false, 370, 5},
      {"right after a watched ad", GAME_RESULT::WIN, true, 370 + 1110, 5},
      {"after the payout of a loss", GAME_RESULT::LOSE, false, 111, 4},
      {"right after a watched ad, lost", GAME_RESULT::LOSE, true, 111 + 333, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    Load({.coin = 1000, .lv = 4});
    Seconds(1);  // the rewarded video loads
    Finish(c.result, 37);
    ArrowAt(-67);  // a x3 sector
    if (c.watched) {
      r->OnClickClaimX2();
      WatchRewardedAd();
      Seconds(0.3f);  // the claim waits its second
    }
    Frames(1);
    for (int launch = 0; launch < 2; ++launch) {
      Relaunch();
      EXPECT_EQ(gc->GetCoin(), 1000 + c.paid) << "launch " << launch;
      EXPECT_EQ(gc->GetLv(), c.lv) << "launch " << launch;
      EXPECT_EQ(bm->lv, c.lv) << "the level prepared";
    }
    TearDown();
  }
}

TEST_F(ResultTest, NoThanksGrowsInAfterTheDelayAndLeavesOnce) {
  Load({.coin = 1000, .lv = 4});
  Finish(GAME_RESULT::WIN, 37);
  eng::GameObject* btn = &r->btnNoThank->gameObject();
  Seconds(4.9f);
  EXPECT_FALSE(Shown(btn));
  Seconds(0.15f);
  ASSERT_TRUE(Shown(btn));
  EXPECT_LT(btn->transform().localScale().x, 1.f);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(btn->transform().localScale().x, 1.f);
  r->OnClickNoThank();
  r->OnClickNoThank();  // a double press must not skip a level
  r->OnClickClaim();
  Seconds(1.5f);
  EXPECT_EQ(gc->GetLv(), 5);
  EXPECT_EQ(gc->GetCoin(), 1370);
}

// A claim started just before the delay runs out keeps the no-thanks button away.
TEST_F(ResultTest, ClaimNearTheDelayKeepsNoThanksHidden) {
  Load({.coin = 0, .lv = 4});
  Finish(GAME_RESULT::WIN, 10);
  Seconds(4.5f);
  r->OnClickClaim();
  Seconds(0.7f);
  EXPECT_FALSE(Shown(&r->btnNoThank->gameObject()));
  Seconds(1.f);
  EXPECT_EQ(gc->GetLv(), 5);
}

// The screen grows in over 0.25 s and, once left, shrinks away over 0.25 s
// before it is hidden; a new opening is never hidden by an old hide.
TEST_F(ResultTest, ScreenScalesInAndAwayOverAQuarterSecond) {
  Load({.coin = 0, .lv = 4});
  Finish(GAME_RESULT::LOSE, 10);
  eng::GameObject* screen = &r->gameObject();
  EXPECT_TRUE(Shown(screen));
  Seconds(0.1f);
  const float growing = screen->transform().localScale().x;
  EXPECT_GT(growing, 0.f);
  EXPECT_LT(growing, 1.f);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(screen->transform().localScale().x, 1.f);
  r->OnClickNoThank();
  Seconds(0.1f);
  EXPECT_TRUE(Shown(screen));
  EXPECT_LT(screen->transform().localScale().x, 1.f);
  // The next battle ends while the hide still runs.
  Finish(GAME_RESULT::LOSE, 10);
  Seconds(0.4f);
  EXPECT_TRUE(Shown(screen));
  EXPECT_FLOAT_EQ(screen->transform().localScale().x, 1.f);
}

CardUI* OpenAlbum(UIController* ui) {
  ui->ShowUICard();
  for (eng::Transform* t : ui->transform().children())
    if (auto* c = t->gameObject().GetComponent<CardUI>(); c && !t->gameObject().isDestroyed())
      return c;
  return nullptr;
}

std::vector<bool> Unlocks(eng::Transform* container) {
  std::vector<bool> out;
  for (eng::Transform* t : container->children())
    if (auto* item = t->gameObject().GetComponent<CardItem>()) out.push_back(item->isUnlock);
  return out;
}

TEST_F(HudTest, AlbumOnAFreshInstall) {
  Load({.firstStart = true});
  CardUI* album = OpenAlbum(ui);
  ASSERT_NE(album, nullptr);
  std::vector<bool> first(10, false);
  first[0] = true;
  EXPECT_EQ(Unlocks(album->dinoContainer), first);
  EXPECT_EQ(Unlocks(album->charContainer), first);
  EXPECT_TRUE(Shown(album->dinoCards));
  EXPECT_FALSE(Shown(album->charCards));
  album->OnClickCharTag();
  EXPECT_TRUE(Shown(album->charCards));
  EXPECT_TRUE(Shown(album->tagChar));
  EXPECT_FALSE(Shown(album->tagDino));
  album->OnClickDinoTag();
  EXPECT_TRUE(Shown(album->dinoCards));
  EXPECT_FALSE(Shown(album->charCards));
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(album->transform().localScale().x, 1.f);
  eng::Ref<CardUI> ref(album);
  album->OnClickClose();
  album->OnClickClose();  // one hide only
  Seconds(0.4f);
  EXPECT_FALSE(ref);  // destroyed at the end of its hide
}

TEST_F(HudTest, UnlockedCardShowsInTheAlbum) {
  Load({.lv = 4});
  Util::SetUnlock(CharacterType::DINOSAUR, 3);
  CardUI* album = OpenAlbum(ui);
  ASSERT_NE(album, nullptr);
  const auto unlocks = Unlocks(album->dinoContainer);
  ASSERT_EQ(unlocks.size(), gc->liDinoCard.size());  // a tile per card
  EXPECT_TRUE(unlocks[3]);
  EXPECT_FALSE(unlocks[4]);

  // What the player sees: the unlocked tile its picture, name and stats, the
  // locked one only its locked picture.
  std::vector<CardItem*> tiles;
  for (eng::Transform* t : album->dinoContainer->children())
    if (auto* item = t->gameObject().GetComponent<CardItem>()) tiles.push_back(item);
  ASSERT_EQ(tiles.size(), gc->liDinoCard.size());
  const Card& open = gc->liDinoCard.at(3);
  const CardItem* shown = tiles[3];
  EXPECT_TRUE(Shown(shown->activeState));
  EXPECT_FALSE(Shown(shown->lockState));
  EXPECT_EQ(shown->itemName->text, open.name);
  EXPECT_EQ(shown->textHp->text, Util::ConvertNumber(static_cast<float>(open.hp)));
  EXPECT_EQ(shown->textAtk->text, Util::ConvertNumber(static_cast<float>(open.atk)));
  EXPECT_EQ(shown->iconActive->sprite, open.activeSprite);
  const Card& closed = gc->liDinoCard.at(4);
  const CardItem* locked = tiles[4];
  EXPECT_FALSE(Shown(locked->activeState));
  EXPECT_TRUE(Shown(locked->lockState));
  EXPECT_EQ(locked->iconLock->sprite, closed.lockSprite);
  EXPECT_NE(locked->iconLock->sprite, closed.activeSprite);
}

TEST_F(HudTest, NewCardPopupsOpenAfterTheirDelay) {
  Load({.lv = 4});
  Card card = gc->liDinoCard.at(3);
  card.hp = 12500;
  ui->ShowNewCardUI(card);
  Seconds(0.2f);
  ui->ShowNewCardUI(gc->liCharCard.at(2));
  auto popups = [&] {
    std::vector<NewCardUI*> out;
    for (eng::Transform* t : ui->transform().children())
      if (auto* n = t->gameObject().GetComponent<NewCardUI>(); n && !t->gameObject().isDestroyed())
        out.push_back(n);
    return out;
  };
  EXPECT_TRUE(popups().empty());
  Seconds(0.25f);  // 0.45 s after the first
  ASSERT_EQ(popups().size(), 1u);
  NewCardUI* first = popups()[0];
  EXPECT_EQ(first->title->text, "NEW DINOSAUR");
  EXPECT_EQ(first->cardName->text, card.name);
  EXPECT_EQ(first->textHp->text, "12K");
  Seconds(0.2f);
  ASSERT_EQ(popups().size(), 2u);
  EXPECT_EQ(popups()[1]->title->text, "NEW WARRIOR");
  first->OnClickClose();
  EXPECT_FALSE(Shown(first->bg));
  Seconds(0.4f);
  EXPECT_EQ(popups().size(), 1u);
}

}  // namespace
