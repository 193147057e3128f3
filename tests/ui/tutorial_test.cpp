// The tutorial's steps on the real play scene, the idle timer's interstitial
// requests, and presses fed as a finger would.
#include "game/progress/tutorial.h"

#include <set>
#include <string>

#include "engine/input/input.h"
#include "engine/ui/ui_query.h"
#include "game/progress/count_down_dont_touch.h"
#include "game/progress/remote_config.h"
#include "game/sdk/ads_manager.h"
#include "hud_fixture.h"

namespace {

class TutorialTest : public HudTest {
 protected:
  // A press and release over the enemy side of the field.
  void Tap() {
    eng::Input::FeedDown({540, 1500});
    Frames(1);
    eng::Input::FeedUp({540, 1500});
    Frames(1);
  }
  std::set<std::string> ShownParts() const {
    std::set<std::string> out;
    Tutorial* t = Tutorial::instance;
    for (auto [name, obj] : {std::pair{"blockBG", t->blockBG},
                             {"handStep1", t->handStep1},
                             {"handStep2", t->handStep2},
                             {"tutStep1", t->tutStep1},
                             {"tutStep2", t->tutStep2}})
      if (Shown(obj)) out.insert(name);
    return out;
  }
  std::set<std::string> BuyButtons() const {
    std::set<std::string> out;
    for (auto [name, obj] : {std::pair{"charCoin", ui->btnSpawnCharCoin},
                             {"charAds", ui->btnSpawnCharAds},
                             {"dinoCoin", ui->btnSpawnDinoCoin},
                             {"dinoAds", ui->btnSpawnDinoAds}})
      if (Shown(obj)) out.insert(name);
    return out;
  }
  static int Stored() { return Tutorial::StoredStep(); }
};

TEST_F(TutorialTest, EachStepShowsOnlyAtItsLevel) {
  using S = std::set<std::string>;
  struct Case {
    int step, lv;
    S parts, buttons;
  } cases[] = {
      {0, 0, {}, {}},
      {1, 0, {"blockBG", "handStep1"}, {"charCoin"}},
      {1, 1, {}, {"dinoCoin"}},  // the HUD's own rule for the second level
      {2, 0, {}, {"charCoin"}},
      {2, 1, {"blockBG", "handStep2"}, {"dinoCoin"}},
      {3, 0, {}, {"charCoin"}},
      {3, 1, {}, {"dinoCoin"}},
      {3, 5, {}, {"charCoin", "dinoCoin"}},
  };
  for (const Case& c : cases) {
    Load({.coin = 500, .lv = c.lv, .tutorialStep = c.step});
    const std::string what = "step " + std::to_string(c.step) + " level " + std::to_string(c.lv);
    ASSERT_NE(Tutorial::instance, nullptr);
    EXPECT_EQ(Tutorial::instance->tutorialStep, c.step) << what;
    EXPECT_EQ(ShownParts(), c.parts) << what;
    EXPECT_EQ(BuyButtons(), c.buttons) << what;
    TearDown();
  }
}

TEST_F(TutorialTest, StepZeroStoresTheFirstPressAndChangesNothingOnScreen) {
  Load({.coin = 500, .lv = 0, .tutorialStep = 0});
  Frames(10);
  EXPECT_EQ(Stored(), 0);
  Tap();
  EXPECT_EQ(Stored(), 1);
  EXPECT_TRUE(ShownParts().empty());
  EXPECT_TRUE(BuyButtons().empty());  // hidden for the rest of the level
  Seconds(1);
  EXPECT_TRUE(BuyButtons().empty());
  // The level prepared again shows step 1.
  bm->ReloadLevel();
  Frames(1);
  EXPECT_EQ(ShownParts(), (std::set<std::string>{"blockBG", "handStep1"}));
}

TEST_F(TutorialTest, StepOneHandThenPanelThenDone) {
  Load({.coin = 500, .lv = 0, .tutorialStep = 1});
  const int allies = Allies();
  // The press that buys the pointed-at warrior also moves the tutorial on.
  ASSERT_TRUE(Shown(ui->btnSpawnCharCoin));
  ui->OnClickSpawnCharacterCoin();
  Tap();
  EXPECT_EQ(Allies(), allies + 1);
  EXPECT_TRUE(ShownParts().empty());
  Seconds(0.1f);
  EXPECT_TRUE(ShownParts().empty()) << "the panel waits 0.25 s";
  Seconds(0.2f);
  EXPECT_EQ(ShownParts(), std::set<std::string>{"tutStep1"});
  EXPECT_EQ(Stored(), 1);
  Tap();
  EXPECT_TRUE(ShownParts().empty());
  EXPECT_EQ(Stored(), 2);
  EXPECT_EQ(Tutorial::instance->tutorialStep, 1) << "the field keeps the step read at the start";
}

// The hand points at one buy button over a dimmed screen: a finger's tap on
// that button (not a call of its handler) buys, and moves the tutorial on.
TEST_F(TutorialTest, TheTapOnThePointedButtonBuys) {
  struct Case {
    int step, lv;
    const char* button;
  } cases[] = {{1, 0, "btnSpawnCharCoin"}, {2, 1, "btnSpawnDinoCoin"}};
  for (const Case& c : cases) {
    Load({.coin = 500, .lv = c.lv, .tutorialStep = c.step});
    ASSERT_TRUE(Shown(Tutorial::instance->blockBG)) << c.button;
    std::optional<glm::vec2> at = eng::ui::ScreenCenter(c.button);
    ASSERT_TRUE(at) << c.button;
    // Lit: the backdrop lies under the buttons and the hand above it.
    eng::GameObject* hit = eng::ui::ElementAt(*at);
    ASSERT_NE(hit, nullptr) << c.button;
    eng::GameObject* button = c.step == 1 ? ui->btnSpawnCharCoin : ui->btnSpawnDinoCoin;
    bool onButton = false;
    for (eng::Transform* t = &hit->transform(); t && !onButton; t = t->parent())
      onButton = &t->gameObject() == button;
    EXPECT_TRUE(onButton) << c.button << " is covered by " << hit->name();
    eng::Transform& back = Tutorial::instance->blockBG->transform();
    eng::Transform& hand =
        (c.step == 1 ? Tutorial::instance->handStep1 : Tutorial::instance->handStep2)->transform();
    ASSERT_EQ(hand.parent(), back.parent()) << c.button;
    EXPECT_LT(back.GetSiblingIndex(), hand.GetSiblingIndex()) << c.button;
    const int allies = Allies();
    const float coins = gc->GetCoin();
    const float price = c.step == 1 ? ui->charPrice : ui->dinoPrice;
    eng::Input::FeedDown(*at);
    Frames(1);
    eng::Input::FeedUp(*at);
    Frames(1);
    EXPECT_EQ(Allies(), allies + 1) << c.button;
    EXPECT_EQ(gc->GetCoin(), coins - price) << c.button;
    EXPECT_TRUE(ShownParts().empty()) << c.button;
    TearDown();
  }
}

// The consent prompt over the play scene takes its own press: its YES is
// an answer, not the tutorial's first press.
TEST_F(TutorialTest, TheConsentAnswerIsNotTheTutorialsFirstPress) {
  Load({.coin = 500, .lv = 0, .tutorialStep = 0, .consentAnswered = false});
  Seconds(0.5f);  // scaled in
  std::optional<glm::vec2> yes = eng::ui::ScreenCenter("btnYes");
  ASSERT_TRUE(yes);
  eng::Input::FeedDown(*yes);
  Frames(1);
  eng::Input::FeedUp(*yes);
  Seconds(0.5f);
  EXPECT_EQ(eng::Prefs::Get().GetInt(GameDefine::irc_consent, -1), 1);
  EXPECT_EQ(eng::Prefs::Get().GetInt(GameDefine::is_cache_irc_consent, 0), 1);
  EXPECT_EQ(Stored(), 0);
  Tap();
  EXPECT_EQ(Stored(), 1);
}

TEST_F(TutorialTest, StepTwoOnTheSecondLevelFinishesTheTutorial) {
  Load({.coin = 500, .lv = 1, .tutorialStep = 2});
  Tap();
  Seconds(0.3f);
  EXPECT_EQ(ShownParts(), std::set<std::string>{"tutStep2"});
  Tap();
  EXPECT_EQ(Stored(), 3);
  bm->ReloadLevel();
  Frames(1);
  EXPECT_EQ(Tutorial::instance->tutorialStep, 3);
  EXPECT_TRUE(ShownParts().empty());
}

TEST_F(TutorialTest, WinningTheFirstLevelAfterStepZeroKeepsTheSoftBitesOn) {
  // Step 0 done on level 0, then won: step 1 only ever shows at level 0.
  for (int lv : {1, 2, 7}) {
    Load({.coin = 500, .lv = lv, .tutorialStep = 1});
    EXPECT_EQ(Tutorial::instance->tutorialStep, 1) << lv;
    EXPECT_TRUE(ShownParts().empty()) << lv;
    Tap();
    Seconds(1);
    EXPECT_EQ(Stored(), 1) << lv;
    TearDown();
  }
}

class IdleTimerTest : public HudTest {
 protected:
  int Requests() { return PersistentSingleton<AdsManager>::Instance()->nextGameCount; }
};

TEST_F(IdleTimerTest, ThirtyUntouchedSecondsAskForOneInterstitial) {
  // With no interstitial to show, a passing request only loads, so the
  // facade's counter counts every request.
  Load({.lv = 3, .interstitialFill = false});
  RemoteConfig::instance->CountTimeDontTouchMode = 1;
  RemoteConfig::instance->Ad_DelayBetweenFS = 30;
  auto* timer = engine().FindObjectOfType<CountDownDontTouch>();
  ASSERT_NE(timer, nullptr);
  timer->time = 0;
  const int before = Requests();
  Seconds(29.5f);
  EXPECT_EQ(Requests(), before);
  Seconds(1.f);
  EXPECT_EQ(Requests(), before + 1);
  EXPECT_LT(timer->time, 1.f);  // starts again from 0

  // A finger held down keeps the timer at 0; a tap restarts it.
  eng::Input::FeedDown({540, 1500});
  Seconds(45);
  EXPECT_EQ(Requests(), before + 1);
  EXPECT_EQ(timer->time, 0);
  eng::Input::FeedUp({540, 1500});
  Seconds(20);
  eng::Input::FeedDown({540, 1500});
  Frames(1);
  eng::Input::FeedUp({540, 1500});
  Seconds(20);
  EXPECT_EQ(Requests(), before + 1);
  Seconds(11);
  EXPECT_EQ(Requests(), before + 2);
}

TEST_F(IdleTimerTest, ModeZeroNeverAsks) {
  Load({.lv = 3});
  RemoteConfig::instance->CountTimeDontTouchMode = 0;
  const int before = Requests();
  Seconds(200);
  EXPECT_EQ(Requests(), before);
  EXPECT_EQ(engine().FindObjectOfType<CountDownDontTouch>()->time, 0);
}

}  // namespace
