// The HUD and popups' sounds; the sound manager may be absent (tests, tools).
// Their ad calls are game/sdk/ad_calls.h.
#pragma once
#include "game/progress/sound_manager.h"

namespace ui_services {

inline void PlayButton() {
  if (SoundManager::instance) SoundManager::instance->PlayButton();
}
inline void PlayCoin() {
  if (SoundManager::instance) SoundManager::instance->PlayCoin();
}

}  // namespace ui_services
