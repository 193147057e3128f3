// A fresh install prepares its first level under the data-consent prompt: no
// ad network is asked for anything before the answer, and what the level
// asked for goes out once it is given.
#include <algorithm>

#include "engine/core/engine.h"
#include "game/ui/request_data_ui.h"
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
