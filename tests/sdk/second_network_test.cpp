// The second network calls back from its worker thread: the MREC's and the
// app-open ad's reports reach the main thread, and nothing is left behind
// when the game goes while callbacks are on their way.
#include <algorithm>
#include <chrono>
#include <thread>

#include "tests/sdk/ads_fixture.h"

namespace {

using platform::FullScreenKind;

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

int Impressions(const std::vector<platform::AnalyticsEvent>& ev, const std::string& format) {
  int n = 0;
  for (const auto& e : ev) n += e.name == "ad_impression" && TextParam(e, "ad_format") == format;
  return n;
}

class SecondNetworkTest : public AdsTest {
 protected:
  template <class F>
  bool Eventually(F done) {
    for (int i = 0; i < 600 && !done(); ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
};

TEST_F(SecondNetworkTest, MRecImpressionIsReportedOnceShown) {
  Load({.startPopups = false});
  EXPECT_EQ(Impressions(Journal(), "mrec_banner"), 0);  // loaded hidden: no impression
  ads->ShowMRec(&ads->gameObject());
  EXPECT_TRUE(Eventually([&] { return Impressions(Journal(), "mrec_banner") == 1; }));
  EXPECT_TRUE(HasLine(LogLines(), "Banner view paid 2000 USD."));
}

TEST_F(SecondNetworkTest, AppOpenAdShowsWhenLoadedAndLoadsOtherwise) {
  Load();
  ASSERT_TRUE(Eventually([&] { return Stage().ReadyAppOpen(); }));
  ads->ShowAOA();
  EXPECT_EQ(Stage().showing(), FullScreenKind::AppOpen);
  UntilAdGone();
  EXPECT_TRUE(Eventually([&] { return Impressions(Journal(), "app_open_ads") == 1; }));
  // Closing loads the next one.
  EXPECT_TRUE(Eventually([&] { return Stage().ReadyAppOpen(); }));
  TearDown();

  Load({.ads = {.fill = {.app_open = false}}});
  LogLines();
  ads->ShowAOA();
  EXPECT_EQ(Stage().showing(), FullScreenKind::None);
  EXPECT_TRUE(HasLine(LogLines(), "Loading the app open ad."));
}

// Returning to the app shows the app-open ad at most once per cap, never
// just after another full-screen ad closed.
TEST_F(SecondNetworkTest, AppOpenAdIsCappedAndKeepsClearOfOtherFullScreenAds) {
  Load({.startPopups = false});
  ASSERT_TRUE(Eventually([&] { return Stage().ReadyAppOpen(); }));
  ads->ShowAOA();
  EXPECT_EQ(Stage().showing(), FullScreenKind::AppOpen);
  UntilAdGone();
  ASSERT_TRUE(Eventually([&] { return Stage().ReadyAppOpen(); }));
  ads->ShowAOA();
  EXPECT_EQ(Stage().showing(), FullScreenKind::None) << "twice within the cap";
  Seconds(AdsManager::kAppOpenCapSeconds);
  ads->ShowInterstitialAd(nullptr, nullptr, 3, LevelDifficulty::Normal, "");
  ASSERT_EQ(Stage().showing(), FullScreenKind::Interstitial);
  UntilAdGone();
  ads->ShowAOA();
  EXPECT_EQ(Stage().showing(), FullScreenKind::None) << "right after an interstitial";
  Seconds(AdsManager::kAppOpenAfterFullScreenSeconds);
  ads->ShowAOA();
  EXPECT_EQ(Stage().showing(), FullScreenKind::AppOpen) << "past both waits";
}

// Offline (nothing fills) for a minute: the reloads slow down, the log gets
// a few warnings instead of a line per try, and no error line (each would
// spend one of the session's bug reports).
TEST_F(SecondNetworkTest, NoFillRetriesWithAGrowingDelayAndLogsNoError) {
  const platform::AdFill none = {
      .rewarded = false, .interstitial = false, .banner = false, .mrec = false, .app_open = false};
  Load({.collapBannerMode = 0, .startPopups = false, .ads = {.fill = none}});
  CapturedLines();
  for (int i = 0; i < 60; ++i) {
    ads->ShowAOA();  // the player comes back now and then
    Seconds(1);
  }
  int errors = 0, warnings = 0, mrecLoads = 0;
  for (const eng::LogLine& l : CapturedLines()) {
    errors += l.level == eng::LogLevel::Error;
    warnings += l.level == eng::LogLevel::Warning;
    mrecLoads += l.text == "Loading banner ad.";
  }
  EXPECT_EQ(errors, 0);
  // First failure and then a count at each doubling, per format.
  EXPECT_LE(warnings, 25);
  // 1 + 2 + 4 + ... seconds apart: a handful of tries in a minute, not 120.
  EXPECT_LE(mrecLoads, 8);
  EXPECT_GE(mrecLoads, 3) << "it keeps trying";
}

TEST_F(SecondNetworkTest, GameMayGoWhileCallbacksAreUnderWay) {
  for (int round = 0; round < 3; ++round) {
    Load({.ads = {.loadSeconds = 0}});
    ads->ShowMRec(&ads->gameObject());
    ads->ShowAOA();
    Frames(1);
    TearDown();  // the engine goes with hand-offs in flight
  }
}

}  // namespace
