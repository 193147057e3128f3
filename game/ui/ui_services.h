// The HUD and popups' calls into the ads facade and the sound manager. The
// sound manager may be absent (tests, tools).
#pragma once
#include "game/progress/sound_manager.h"
#include "game/sdk/ad_calls.h"

namespace ui_services {

using ad_calls::HideMRec;
using ad_calls::RequestInterstitialAd;
using ad_calls::ShowMRec;
using ad_calls::ShowRewardedAd;

inline void PlayButton() {
  if (SoundManager::instance) SoundManager::instance->PlayButton();
}
inline void PlayCoin() {
  if (SoundManager::instance) SoundManager::instance->PlayCoin();
}

}  // namespace ui_services
