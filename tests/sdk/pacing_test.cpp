// Interstitial pacing: the first level never shows one; after a close the
// time rule or the request counter lets one through; a request that passes
// while none is ready only loads and keeps the counter.
#include "game/progress/tutorial.h"
#include "tests/sdk/ads_fixture.h"

namespace {

using platform::FullScreenKind;

TEST_F(AdsTest, FirstLevelCountsRequestsButNeverShows) {
  Load({.lv = 0});
  Seconds(31);  // past the time rule too
  const size_t mark = Mark();
  for (int i = 0; i < 5; ++i)
    ads->RequestInterstitialAd(nullptr, nullptr, 1, LevelDifficulty::Normal, "");
  Frames(2);
  EXPECT_EQ(ads->nextGameCount, 5);
  EXPECT_EQ(Stage().showing(), FullScreenKind::None);
  EXPECT_TRUE(Named(mark).empty());
}

TEST_F(AdsTest, TimeRuleOrCounterLetsAnInterstitialThrough) {
  struct Case {
    bool afterRewarded;  // the pacing clock was set by a rewarded close
    double wait;         // game seconds after the close
    int requests;
    int showsOn;  // request number that shows, 0: none
  };
  const Case cases[] = {
      {false, 10, 1, 0},  // within 30 s, counter 1
      {false, 10, 3, 3},  // the third request passes by the counter
      {false, 31, 1, 1},  // the time rule alone
      {true, 10, 1, 0},   // within 15 s after a rewarded video
      {true, 16, 1, 1},   // past 15 s after a rewarded video
  };
  for (const Case& c : cases) {
    Load();
    if (c.afterRewarded) {
      ads->ShowRewardedAd(nullptr, nullptr, 3, LevelDifficulty::Normal, "", false);
    } else {
      ads->ShowInterstitialAd(nullptr, nullptr, 3, LevelDifficulty::Normal, "");
    }
    ASSERT_NE(Stage().showing(), FullScreenKind::None);
    UntilAdGone();
    EXPECT_EQ(ads->nextGameCount, 0);
    Seconds(c.wait);
    int shownOn = 0;
    for (int i = 1; i <= c.requests; ++i) {
      ads->RequestInterstitialAd(nullptr, nullptr, 3, LevelDifficulty::Normal, "");
      if (!shownOn && Stage().showing() == FullScreenKind::Interstitial) shownOn = i;
      if (shownOn) break;
    }
    EXPECT_EQ(shownOn, c.showsOn) << c.afterRewarded << " " << c.wait << " " << c.requests;
    UntilAdGone();
    TearDown();
  }
}

TEST_F(AdsTest, RequestPassingWithNothingReadyOnlyLoadsAndKeepsTheCounter) {
  Load({.ads = {.fill = {.interstitial = false}}});
  const size_t mark = Mark();
  for (int i = 0; i < 4; ++i)
    ads->RequestInterstitialAd(nullptr, nullptr, 3, LevelDifficulty::Normal, "");
  Frames(2);
  EXPECT_EQ(Stage().showing(), FullScreenKind::None);
  EXPECT_EQ(ads->nextGameCount, 4);
  // The third and the fourth passed the counter: each asked, neither showed.
  EXPECT_EQ(Named(mark),
            (std::vector<std::string>{"af_inters_ad_eligible", "af_inters_ad_eligible"}));
}

// The idle timer's interstitial never covers a tutorial step (the hand must
// stay in view); once the step is done the same request shows one.
TEST_F(AdsTest, NoInterstitialWhileATutorialStepIsShown) {
  Load({.lv = 1, .startPopups = false, .tutorialStep = 2});
  ASSERT_TRUE(Tutorial::instance->handStep2->activeInHierarchy());
  ASSERT_TRUE(Stage().ReadyInterstitial());
  for (int i = 0; i < 3; ++i)
    ads->RequestInterstitialAd(nullptr, nullptr, 2, LevelDifficulty::Normal, "");
  EXPECT_EQ(Stage().showing(), platform::FullScreenKind::None);
  Tutorial::instance->DisableUITut();
  ads->RequestInterstitialAd(nullptr, nullptr, 2, LevelDifficulty::Normal, "");
  EXPECT_EQ(Stage().showing(), platform::FullScreenKind::Interstitial);
}

}  // namespace
