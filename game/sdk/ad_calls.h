// The game's calls into the ads facade, with the arguments every game caller
// passes: the stored level + 1, Normal difficulty, no placement name, no
// failure callback. The facade is made on first use.
#pragma once
#include <functional>

#include "game/progress/global_config.h"
#include "game/sdk/ads_manager.h"

namespace ad_calls {

// Buy-by-ad buttons and the ad claims: a rewarded ad; onReward runs only once
// the ad was watched to the end.
inline void ShowRewardedAd(std::function<void()> onReward) {
  const int level = GlobalConfig::instance ? GlobalConfig::instance->GetLv() + 1 : 1;
  PersistentSingleton<AdsManager>::Instance()->ShowRewardedAd(std::move(onReward), nullptr, level,
                                                              LevelDifficulty::Normal, "", false);
}

// Result screen opening and the idle timer: counts one request for the
// interstitial pacing.
inline void RequestInterstitialAd() {
  const int level = GlobalConfig::instance ? GlobalConfig::instance->GetLv() + 1 : 1;
  PersistentSingleton<AdsManager>::Instance()->RequestInterstitialAd(nullptr, nullptr, level,
                                                                     LevelDifficulty::Normal, "");
}

// Back in the foreground: the facade shows its app-open ad when one is ready.
inline void ShowAOA() {
  PersistentSingleton<AdsManager>::Instance()->ShowAOA();
}

// Popups opening and closing, Fight and the result screen: `owner` asks for
// the MREC and lets go of it; it shows while any owner holds it.
inline void ShowMRec(eng::GameObject* owner) {
  PersistentSingleton<AdsManager>::Instance()->ShowMRec(owner);
}
inline void HideMRec(eng::GameObject* owner) {
  PersistentSingleton<AdsManager>::Instance()->HideMRec(owner);
}

}  // namespace ad_calls
