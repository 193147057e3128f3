// The HUD and popups' calls into the ads facade and the sound manager, safe
// while either is absent (tests, tools, scenes built without them).
#pragma once
#include <functional>

#include "engine/core/log.h"
#include "progress/global_config.h"
#include "progress/sound_manager.h"
#include "sdk/ads_manager.h"

namespace ui_services {

// Buy-by-ad buttons and the ad claim: a rewarded ad for the stored level + 1.
// Without a facade the reward is paid at once, as the desktop stand-in does.
inline void ShowRewardedAd(std::function<void()> onReward) {
  const int level = GlobalConfig::instance ? GlobalConfig::instance->GetLv() + 1 : 1;
  if (AdsManager::instance) {
    AdsManager::instance->ShowRewardedAd(std::move(onReward), nullptr, level,
                                         LevelDifficulty::Normal, "", false);
    return;
  }
  eng::LogInfo("Ads: no ads facade in the scene; rewarded ad for level {} paid at once", level);
  if (onReward) onReward();
}

// Result screen opening: counts one finished game for the interstitial pacing.
inline void RequestInterstitialAd() {
  const int level = GlobalConfig::instance ? GlobalConfig::instance->GetLv() + 1 : 1;
  if (AdsManager::instance)
    AdsManager::instance->RequestInterstitialAd(nullptr, nullptr, level, LevelDifficulty::Normal,
                                                "");
}

inline void ShowMRec() {
  if (AdsManager::instance) AdsManager::instance->ShowMRec();
}
inline void HideMRec() {
  if (AdsManager::instance) AdsManager::instance->HideMRec();
}
inline void PlayButton() {
  if (SoundManager::instance) SoundManager::instance->PlayButton();
}
inline void PlayCoin() {
  if (SoundManager::instance) SoundManager::instance->PlayCoin();
}

}  // namespace ui_services
