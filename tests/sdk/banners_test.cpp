// Banner, collapsible banner and MREC: where they go and which one shows
// for each CollapBannerMode.
#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "game/battle/battle_manager.h"
#include "game/sdk/iron_source_ads.h"
#include "game/ui/card_ui.h"
#include "game/ui/rate_ui.h"
#include "game/ui/ui_controller.h"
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
    // The standard banner (50 units) leaves the MREC the space it keeps.
    Load({.collapBannerMode = 0});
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
    // The drawn ad and the game's layout take one density, dpi 0 too.
    const std::optional<eng::Rect> rect = ads->ShownMRecRect();
    ASSERT_TRUE(rect);
    const float d = platform::StandInAds::Density();
    for (const platform::AdBox& b : Stage().Boxes()) {
      if (b.kind != platform::AdBox::Kind::MRec) continue;
      EXPECT_FLOAT_EQ(b.x * d, rect->x);
      EXPECT_FLOAT_EQ(b.y * d, rect->y);
      EXPECT_FLOAT_EQ(b.width * d, rect->width);
    }
    ads->HideMRec(&ads->gameObject());
    EXPECT_FALSE(Stage().MRecShown());
    TearDown();
  }
}

// The MREC never lies on the bottom banner as shown (a tablet's 90-unit
// banner is taller than the 60 units it keeps below itself; the opened
// collapsible one taller still), and both follow a resized window.
TEST_F(AdsTest, MRecStandsAboveTheBannerAsShownAndFollowsTheScreen) {
  struct Case {
    int w, h;
    float dpi;
    int mode;
    bool opened;  // the collapsible banner still opened over the game
  };
  const Case cases[] = {{768, 1024, 160, 0, false},
                        {768, 1024, 160, 1, false},
                        {1080, 2340, 480, 1, true},
                        {1080, 2340, 480, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{}x{} mode {}{}", c.w, c.h, c.mode, c.opened ? " opened" : ""));
    eng::Application::SetScreen(c.w, c.h);
    eng::Application::SetDpi(c.dpi);
    Load({.collapBannerMode = c.mode});
    ads->ShowBanner();
    if (!c.opened) Stage().CollapseBanner();
    ads->ShowMRec(&ads->gameObject());
    for (int w : {c.w, c.w * 3 / 4}) {
      eng::Application::SetScreen(w, c.h);
      Frames(2);
      std::optional<platform::AdBox> mrec, banner;
      for (const platform::AdBox& b : Stage().Boxes()) {
        if (b.kind == platform::AdBox::Kind::MRec) mrec = b;
        if (b.kind == platform::AdBox::Kind::Banner ||
            b.kind == platform::AdBox::Kind::CollapsibleBanner)
          banner = b;
      }
      ASSERT_TRUE(mrec && banner) << "width " << w;
      EXPECT_EQ(banner->expanded, c.opened);
      EXPECT_LE(mrec->y + mrec->height, banner->y + 0.01f) << "width " << w;
      EXPECT_NEAR(mrec->x + mrec->width / 2, platform::StandInAds::ScreenWidthDp() / 2, 1.f)
          << "width " << w;
      // What the game keeps clear of is where it is drawn.
      const std::optional<eng::Rect> kept = ads->ShownMRecRect();
      ASSERT_TRUE(kept);
      EXPECT_NEAR(kept->y, mrec->y * platform::StandInAds::Density(), 1.f) << "width " << w;
    }
    TearDown();
  }
}

// An adaptive banner view has one width: after the window is resized (a
// border dragged over a few frames) the collapsible banner gets one new view
// of the new width, folded, and the game keeps clear of it as drawn.
TEST_F(AdsTest, CollapsibleBannerFollowsAResizedWindow) {
  struct Case {
    int w, h;
    float dpi;
    int toW;
  };
  const Case cases[] = {{1080, 2340, 480, 810}, {768, 1024, 160, 1024}, {540, 1170, 210, 900}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{}x{} to {}", c.w, c.h, c.toW));
    eng::Application::SetScreen(c.w, c.h);
    eng::Application::SetDpi(c.dpi);
    Load({.collapBannerMode = 1, .startPopups = false});
    Stage().CollapseBanner();
    LogLines();
    for (int i = 1; i <= 6; ++i) {  // dragged, a frame per step
      eng::Application::SetScreen(c.w + (c.toW - c.w) * i / 6, c.h);
      Frames(1);
    }
    Seconds(1.5);
    const auto lines = LogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "CollapsibleBanner > Loading banner ad."), 1)
        << "one new ad for the new width";
    std::optional<platform::AdBox> banner;
    for (const platform::AdBox& b : Stage().Boxes())
      if (b.kind == platform::AdBox::Kind::Banner ||
          b.kind == platform::AdBox::Kind::CollapsibleBanner)
        banner = b;  // asked for folded, it is a plain banner
    ASSERT_TRUE(banner) << "no banner after the resize";
    const float wide = platform::StandInAds::ScreenWidthDp();
    EXPECT_NEAR(banner->width, wide, 1.f);
    EXPECT_NEAR(banner->x, 0, 1.f);
    EXPECT_FALSE(banner->expanded) << "a resize is no level start";
    const std::optional<eng::Rect> kept = ads->ShownBannerRect();
    ASSERT_TRUE(kept);
    const float d = platform::StandInAds::Density();
    EXPECT_NEAR(kept->y, banner->y * d, 1.f);
    EXPECT_NEAR(kept->height, banner->height * d, 1.f);
    TearDown();
  }
}

// The MREC shows exactly while something that asked for it is on screen:
// each owner lets go of its own request only.
TEST_F(AdsTest, MRecShowsWhileAnyOwnerHoldsIt) {
  Load({.startPopups = false});
  BattleManager* bm = BattleManager::instance;
  UIController* ui = UIController::instance;
  ASSERT_FALSE(Stage().MRecShown());
  ASSERT_NE(bm->SpawnBattleObj("DINOSAUR", 0, ObjType::ALLY, 1), nullptr);
  ui->OnClickFight();
  Frames(2);
  EXPECT_TRUE(Stage().MRecShown()) << "Fight shows it";
  // The album opened and closed mid-fight.
  ui->ShowUICard();
  Seconds(0.6);
  CardUI* album = eng::Engine::current().FindObjectOfType<CardUI>();
  ASSERT_NE(album, nullptr);
  album->OnClickClose();
  Seconds(0.6);
  EXPECT_TRUE(Stage().MRecShown()) << "closing the album hid the fight's MREC";

  // The claim lets go after the rating prompt of the next level showed.
  eng::GameObject* result = eng::GameObject::Create("result");
  ads->ShowMRec(result);
  bm->Prepare();  // the fight's request ends with the level
  ui->ShowRateUI();
  Seconds(0.5);
  ads->HideMRec(result);
  Frames(2);
  EXPECT_TRUE(Stage().MRecShown()) << "the rating prompt shows without its MREC";
  ASSERT_NE(RateUI::instance, nullptr);
  RateUI::instance->Close();
  Seconds(0.6);
  EXPECT_FALSE(Stage().MRecShown());

  // An owner that goes without letting go no longer holds it.
  ads->ShowMRec(result);
  Frames(2);
  EXPECT_TRUE(Stage().MRecShown());
  eng::GameObject::Destroy(result);
  Frames(2);
  EXPECT_FALSE(Stage().MRecShown());
  EXPECT_EQ(ads->mrecOwners(), 0);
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
