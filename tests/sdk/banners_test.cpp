// Banner, collapsible banner and MREC: where they go and which one shows
// for each CollapBannerMode.
#include <algorithm>

#include "game/sdk/iron_source_ads.h"
#include "platform/desktop/stand_in_ad_network.h"
#include "tests/sdk/ads_fixture.h"

namespace {

TEST(MRecPosition, CentredAboveTheBottomSpace) {
  struct Case {
    int w, h;
    float dpi;
    int bottom;
    float x, y, density;
  };
  const Case cases[] = {
      {1080, 2340, 480, 60, 30, 470, 3},
      {1080, 2340, 0, 60, 30, 470, 3},   // no dpi: a 360-unit-wide phone
      {1080, 2340, -5, 60, 30, 470, 3},  // nonsense dpi likewise
      {720, 1280, 320, 0, 30, 390, 2},
  };
  for (const Case& c : cases) {
    const MRecPosition p = ComputeMRecPosition(c.w, c.h, c.dpi, c.bottom);
    EXPECT_FLOAT_EQ(p.x, c.x) << c.dpi;
    EXPECT_FLOAT_EQ(p.y, c.y) << c.dpi;
    EXPECT_FLOAT_EQ(p.density, c.density) << c.dpi;
  }
}

TEST_F(AdsTest, MRecViewIsCreatedAtThePositionItLogs) {
  for (float dpi : {480.f, 0.f}) {
    eng::Application::SetScreen(1080, 2340);
    eng::Application::SetDpi(dpi);
    Load();
    const auto lines = LogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "MREC Position -> X: 30, Y: 470 3"),
              lines.end())
        << dpi;
    auto* view = dynamic_cast<platform::StandInBannerView*>(
        static_cast<IronSourceAds*>(ads->ads())->mrecView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->x(), 30);
    EXPECT_EQ(view->y(), 470);
    // Loaded and hidden until a popup asks for it (the level start's popups
    // ask for it: closed first).
    CloseStartPopups();
    EXPECT_TRUE(Stage().ReadyMRec());
    EXPECT_FALSE(Stage().MRecShown());
    ads->ShowMRec(&ads->gameObject());
    EXPECT_TRUE(Stage().MRecShown());
    ads->HideMRec(&ads->gameObject());
    EXPECT_FALSE(Stage().MRecShown());
    TearDown();
  }
}

TEST_F(AdsTest, BannerModeDecidesWhichBannerShows) {
  struct Case {
    int mode;
    bool mediationLoaded;    // loaded at start
    bool shownByShowBanner;  // ShowBanner displays the mediation banner
    bool collapsible;        // a collapsible banner view loaded
  };
  const Case cases[] = {{0, true, true, false}, {1, false, false, true}, {2, true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Load({.collapBannerMode = c.mode});
    auto* mediation = dynamic_cast<platform::StandInMediation*>(&platform::MediationSdk::Get());
    ASSERT_NE(mediation, nullptr);
    EXPECT_EQ(mediation->bannerLoaded(), c.mediationLoaded);
    ads->ShowBanner();
    Frames(1);
    EXPECT_EQ(mediation->bannerShown(), c.shownByShowBanner);
    EXPECT_EQ(ads->collapsibleBanner() != nullptr, c.collapsible);
    // Every level preparation asks for a new collapsible ad on the same view.
    LogLines();
    ads->LoadCollapBanner();
    const auto lines = LogLines();
    const bool loading = std::find(lines.begin(), lines.end(),
                                   "CollapsibleBanner > Loading banner ad.") != lines.end();
    EXPECT_EQ(loading, c.mode != 0);
    if (c.collapsible) {
      Seconds(1);
      EXPECT_TRUE(Stage().BannerShown());
    }
    TearDown();
  }
}

}  // namespace
