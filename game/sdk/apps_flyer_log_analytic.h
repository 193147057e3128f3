// AppsFlyerLogAnalytic: each ad step as a named event of the attribution SDK.
#pragma once
#include "game/sdk/i_log_analytic.h"

// Has no fields, so each call stands alone: it is passed on at once, and a repeated call sends its
// event again. The interstitial and rewarded steps send a name only, while the custom events add
// values built from their arguments and the application version.
class AppsFlyerLogAnalytic : public ILogAnalytic {
 public:
  void SendInterstitialAdCallEvent() override;
  void SendInterstitialAdApiCalledEvent() override;
  void SendInterstitialAdDisplayedEvent() override;
  void SendRewardedAdCallEvent() override;
  void SendRewardedAdApiCalledEvent() override;
  void SendRewardedAdDisplayedEvent() override;
  void SendRewardedAdCompleteEvent() override;
  void SendAdShowMinorCustomEvent(const std::string& adType, const std::string& where) override;
  void SendAdShowCustomEvent(const std::string& adType, int level, LevelDifficulty difficulty,
                             const std::string& where) override;
  void SendAdOpenCustomEvent(const std::string& adType) override;
  void SendAdCompleteCustomEvent(const std::string& adType) override;
};
