// The ads test screen: each button's label path through the facade.
#include "game/sdk/ad_testing.h"

#include <gtest/gtest.h>

#include <functional>

#include "content/scenes/scenes.h"
#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/progress/game_define.h"
#include "game/sdk/runner.h"
#include "platform/desktop/analytics_desktop.h"
#include "platform/desktop/stand_in_ads.h"

namespace {

using platform::AdViewer;

class AdTestingScreen : public ::testing::Test {
 protected:
  void Load(const platform::AdStandInConfig& ads) {
    eng::Log::SetQuiet(true);
    eng::Application::SetHeadless(true);
    eng::Prefs::Install(std::make_unique<eng::Prefs>(":memory:"));
    // Marks consent as answered in an earlier session, so the ads start without waiting for the
    // prompt.
    eng::Prefs::Get().SetInt(GameDefine::is_cache_irc_consent, 1);
    platform::Analytics::Install(std::make_unique<platform::DesktopAnalytics>(""));
    engine_ = std::make_unique<eng::Engine>();
    platform::StandInAds::Current().SetConfig(ads);
    content::RegisterScenes();
    Runner::Run();
    engine_->LoadSceneNow("AdTesting");
    Seconds(1);
    screen = engine_->FindObjectOfType<AdTesting>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->text, nullptr);
  }
  void TearDown() override {
    engine_.reset();
    platform::Analytics::Install(nullptr);
    eng::Prefs::Install(nullptr);
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) engine_->Step(1.f / 60.f);
  }
  // Points into the engine's scene, so it is invalid after TearDown until the next Load looks it
  // up again.
  AdTesting* screen = nullptr;

 private:
  std::unique_ptr<eng::Engine> engine_;
};

TEST_F(AdTestingScreen, LabelsFollowTheAdsOutcome) {
  struct Case {
    const char* name;
    platform::AdFill fill;
    AdViewer viewer;
    std::function<void(AdTesting&)> press;
    const char* label;
  };
  const Case cases[] = {
      {"interstitial", {}, AdViewer::Watch, [](AdTesting& a) { a.ShowInter(); }, "Success Inter"},
      {"no interstitial: a load only",
       {.interstitial = false},
       AdViewer::Watch,
       [](AdTesting& a) { a.ShowInter(); },
       "Begin Inter"},
      {"rewarded", {}, AdViewer::Watch, [](AdTesting& a) { a.ShowReward(); }, "Success Reward"},
      {"rewarded closed early",
       {},
       AdViewer::CloseEarly,
       [](AdTesting& a) { a.ShowReward(); },
       "Failed Reward"},
      {"interstitial for the reward",
       {.rewarded = false},
       AdViewer::Watch,
       [](AdTesting& a) { a.ShowReward(); },
       "Success Reward"},
      {"nothing at all",
       {.rewarded = false, .interstitial = false},
       AdViewer::Watch,
       [](AdTesting& a) { a.ShowReward(); },
       "Begin Reward"},
      {"banner", {}, AdViewer::Watch, [](AdTesting& a) { a.HideBanner(); }, "Hide Banner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load({.fill = c.fill, .viewer = c.viewer});
    // A failed ASSERT inside Load leaves only Load, so the pointer is checked again here.
    ASSERT_NE(screen, nullptr);
    c.press(*screen);
    // Runs 540 frames, giving a shown ad time to end; a label still at "Begin" is then the final
    // outcome.
    Seconds(9);
    EXPECT_EQ(screen->text->text, c.label);
    // Gives each case a fresh engine and store. The framework calls TearDown once more after the
    // last case, so it has to tolerate being repeated.
    TearDown();
  }
}

}  // namespace
