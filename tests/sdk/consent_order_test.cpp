// A fresh install prepares its first level under the data-consent prompt: no
// ad network is asked for anything before the answer, and what the level
// asked for goes out once it is given.
#include <fmt/format.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "game/ui/request_data_ui.h"
#include "game/ui/setting_ui.h"
#include "game/ui/ui_controller.h"
#include "tests/sdk/ads_fixture.h"

namespace {

// The log lines (as shown) that are ad requests or start an ad SDK.
bool IsAdRequest(const std::string& line) {
  for (const char* start :
       {"ads: CollapsibleBanner > CreateBannerView", "ads: CollapsibleBanner > Loading banner ad.",
        "ads: Loading banner ad.", "ads: Loading the app open ad.", "mediation: started",
        "in-game-ads: started", "audio-ads: started", "ad-network: started"})
    if (line.rfind(start, 0) == 0) return true;
  return false;
}

class ConsentOrderTest : public AdsTest {
 protected:
  void Answer() {
    auto* prompt = eng::Engine::current().FindObjectOfType<RequestDataUI>();
    ASSERT_NE(prompt, nullptr) << "no consent prompt on a fresh install";
    prompt->OnClickYes();
    Seconds(1.5);
  }
};

TEST_F(ConsentOrderTest, NoAdRequestBeforeTheConsentAnswer) {
  // 1: the collapsible banner alone; 2: beside the mediation banner.
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    Load({.collapBannerMode = mode, .consentAnswered = false});
    // Under the prompt, the level is prepared (it asked for a collapsible
    // banner) and a second preparation asks again.
    ads->LoadCollapBanner();
    Seconds(2);
    for (const std::string& line : ShownLogLines()) EXPECT_FALSE(IsAdRequest(line)) << line;
    EXPECT_EQ(ads->collapsibleBanner(), nullptr);
    EXPECT_TRUE(Stage().Boxes().empty()) << "an ad on screen before the answer";

    Answer();
    const auto lines = ShownLogLines();
    auto consent = std::find(lines.begin(), lines.end(), "consent: answered yes");
    ASSERT_NE(consent, lines.end());
    for (auto it = lines.begin(); it != consent; ++it) EXPECT_FALSE(IsAdRequest(*it)) << *it;
    // The owed banner goes out once, after the answer.
    EXPECT_EQ(std::count(consent, lines.end(), "ads: CollapsibleBanner > Loading banner ad."), 1);
    EXPECT_TRUE(ads->started());
    ASSERT_NE(ads->collapsibleBanner(), nullptr);
    EXPECT_TRUE(Stage().ReadyBanner());
    for (const char* started : {"mediation: started", "in-game-ads: started"})
      EXPECT_TRUE(std::any_of(consent, lines.end(), [&](const std::string& l) {
        return l.rfind(started, 0) == 0;
      })) << started;
    TearDown();
  }
}

TEST_F(ConsentOrderTest, AnsweredEarlierEveryPreparationLoadsAtOnce) {
  Load({.collapBannerMode = 2});
  LogLines();
  ads->LoadCollapBanner();
  const auto lines = LogLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "CollapsibleBanner > Loading banner ad."), 1);
}

}  // namespace

namespace {

// A fresh install asks for every format under the prompt (the play scene's
// banner, a popup's MREC, two returns to the foreground, an interstitial and
// a rewarded ad): nothing goes out, nothing shows, nothing earns before the
// answer. Then the answer, yes or no, reaches every SDK as it was given, and
// what was owed (the banner, the MREC) shows.
TEST_F(ConsentOrderTest, EveryFormatWaitsForTheAnswerAndItReachesEverySdk) {
  struct Case {
    int bannerMode;
    bool yes;
  };
  for (const Case c : {Case{0, true}, Case{0, false}, Case{1, true}, Case{1, false}}) {
    SCOPED_TRACE(fmt::format("banner mode {}, answer {}", c.bannerMode, c.yes ? "yes" : "no"));
    Load({.collapBannerMode = c.bannerMode, .consentAnswered = false});
    ads->ShowBanner();  // as the play scene's start does
    ads->ShowMRec(&ads->gameObject());
    for (int i = 0; i < 2; ++i) {
      eng::Engine::current().Pause(true);
      Frames(2);
      eng::Engine::current().Pause(false);
      Frames(2);
    }
    ads->RequestInterstitialAd(nullptr, nullptr, 3, LevelDifficulty::Normal, "");
    ads->ShowRewardedAd(nullptr, nullptr, 3, LevelDifficulty::Normal, "", false);
    Seconds(2);
    for (const std::string& line : ShownLogLines()) {
      EXPECT_FALSE(IsAdRequest(line)) << line;
      EXPECT_NE(line, "ads: Showing app open ad.");
    }
    EXPECT_EQ(Stage().showing(), platform::FullScreenKind::None);
    EXPECT_TRUE(Stage().Boxes().empty()) << "an ad on screen before the answer";
    for (const auto& e : Journal())
      EXPECT_TRUE(e.name != "ad_impression" && e.name != "ad_revenue")
          << "revenue before the answer";
    EXPECT_STREQ(Stage().Consent().network, "none");

    auto* prompt = eng::Engine::current().FindObjectOfType<RequestDataUI>();
    ASSERT_NE(prompt, nullptr);
    c.yes ? prompt->OnClickYes() : prompt->OnClickNo();
    Seconds(2);
    const auto lines = ShownLogLines();
    const std::string mediation =
        std::string("mediation: started with app key (none)") + (c.yes ? "" : " (no user consent)");
    EXPECT_NE(std::find(lines.begin(), lines.end(), mediation), lines.end()) << mediation;
    const platform::StandInAds::ConsentSeen seen = Stage().Consent();
    EXPECT_EQ(seen.mediation, c.yes);
    EXPECT_EQ(seen.inGame, c.yes);
    EXPECT_EQ(seen.audio, c.yes);
    EXPECT_STREQ(seen.network, c.yes ? "personalised" : "non_personalised");
    // The game still shows ads after a no; what was asked for is shown now.
    EXPECT_TRUE(Stage().BannerShown()) << "the banner owed from before the answer";
    EXPECT_TRUE(Stage().MRecShown()) << "the MREC a popup asked for";
    EXPECT_EQ(Stage().showing(), platform::FullScreenKind::None) << "no app-open ad replayed";
    TearDown();
  }
}

// The settings popup offers the data-use choice again; each change goes to
// every SDK and the second network's ads are asked for again with it.
TEST_F(ConsentOrderTest, SettingsSwitchChangesTheAnswerForEverySdk) {
  Load({.startPopups = false});
  ASSERT_STREQ(Stage().Consent().network, "personalised");
  UIController::instance->ShowSettingUI();
  Seconds(0.5);
  SettingUI* settings = SettingUI::instance;
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->adsConsentOnState->activeSelf());
  for (bool given : {false, true}) {
    SCOPED_TRACE(given);
    settings->OnClickSwitchAdsConsent();
    Seconds(1);
    EXPECT_EQ(settings->adsConsentOnState->activeSelf(), given);
    EXPECT_EQ(settings->adsConsentOffState->activeSelf(), !given);
    EXPECT_EQ(eng::Prefs::Get().GetInt(GameDefine::irc_consent, -1), given ? 1 : 0);
    const platform::StandInAds::ConsentSeen seen = Stage().Consent();
    EXPECT_EQ(seen.mediation, given);
    EXPECT_EQ(seen.inGame, given);
    EXPECT_EQ(seen.audio, given);
    EXPECT_STREQ(seen.network, given ? "personalised" : "non_personalised");
  }
}

}  // namespace
