/*
 * Drives the ads facade by hand: a button writes its label first, then calls the facade, and the
 * callbacks of the two full-screen requests overwrite that label with the outcome.
 */
#include "game/sdk/ad_testing.h"

#include "engine/ui/text.h"
#include "game/sdk/ads_manager.h"

void AdTesting::SetLabel(const char* label) {
  if (text) text->text = label;
}

void AdTesting::ShowBanner() {
  SetLabel("Show Banner");
  PersistentSingleton<AdsManager>::Instance()->ShowBanner();
}

void AdTesting::HideBanner() {
  SetLabel("Hide Banner");
  PersistentSingleton<AdsManager>::Instance()->HideBanner();
}

void AdTesting::ShowInter() {
  SetLabel("Begin Inter");
  // The ad ends long after this call returns, so the callbacks hold a Ref and test it before
  // touching the label.
  eng::Ref<AdTesting> self(this);
  PersistentSingleton<AdsManager>::Instance()->ShowInterstitialAd(
      [self] {
        if (self) self->SetLabel("Success Inter");
      },
      [self] {
        if (self) self->SetLabel("Failed Inter");
      },
      1, LevelDifficulty::Normal, "home");
}

void AdTesting::ShowReward() {
  SetLabel("Begin Reward");
  eng::Ref<AdTesting> self(this);
  PersistentSingleton<AdsManager>::Instance()->ShowRewardedAd(
      [self] {
        if (self) self->SetLabel("Success Reward");
      },
      [self] {
        if (self) self->SetLabel("Failed Reward");
      },
      10, LevelDifficulty::Hard, "home", false);
}
