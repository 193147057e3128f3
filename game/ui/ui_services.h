// The HUD and popups' calls into the ads facade and the sound manager. The
// facade is made on first use; the sound manager may be absent (tests, tools).
#pragma once
#include <functional>

#include "engine/core/log.h"
#include "game/progress/global_config.h"
#include "game/progress/sound_manager.h"
#include "game/sdk/ads_manager.h"

namespace ui_services {

// Buy-by-ad buttons and the ad claim: a rewarded ad for the stored level + 1;
// onReward runs only once the ad was watched to the end.
inline void ShowRewardedAd(std::function<void()> onReward) {
  const int level = GlobalConfig::instance ? GlobalConfig::instance->GetLv() + 1 : 1;
  PersistentSingleton<AdsManager>::Instance()->ShowRewardedAd(std::move(onReward), nullptr, level,
                                                              LevelDifficulty::Normal, "", false);
}

// Result screen opening: counts one finished game for the interstitial pacing.
inline void RequestInterstitialAd() {
  const int level = GlobalConfig::instance ? GlobalConfig::instance->GetLv() + 1 : 1;
  PersistentSingleton<AdsManager>::Instance()->RequestInterstitialAd(nullptr, nullptr, level,
                                                                     LevelDifficulty::Normal, "");
}

// Back in the foreground: the facade shows its app-open ad when one is ready.
inline void ShowAOA() {
  PersistentSingleton<AdsManager>::Instance()->ShowAOA();
}

inline void ShowMRec() {
  PersistentSingleton<AdsManager>::Instance()->ShowMRec();
}
inline void HideMRec() {
  PersistentSingleton<AdsManager>::Instance()->HideMRec();
}
inline void PlayButton() {
  if (SoundManager::instance) SoundManager::instance->PlayButton();
}
inline void PlayCoin() {
  if (SoundManager::instance) SoundManager::instance->PlayCoin();
}

}  // namespace ui_services
