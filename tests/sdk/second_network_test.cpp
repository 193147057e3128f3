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
