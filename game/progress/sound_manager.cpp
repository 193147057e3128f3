// SoundManager: one-shot interface sounds under the sound switch.
#include "game/progress/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "game/progress/global_config.h"

void SoundManager::Awake() {
  instance = this;
  if (!audioSource) audioSource = gameObject().GetComponent<eng::AudioSource>();
}

void SoundManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SoundManager::Play(const eng::AudioClipPtr& clip, const char* what) {
  // No store yet (a tool, a bare scene): the switch's default, on.
  if (GlobalConfig::instance && !GlobalConfig::instance->isTurnOnSound) return;
  if (!audioSource || !clip) {
    // Once per manager: a scene without the clip would otherwise warn on every press.
    if (!warned_)
      eng::LogWarning("sound", "no {} for the {} sound", audioSource ? "clip" : "audio player",
                      what);
    warned_ = true;
    return;
  }
  audioSource->PlayOneShot(clip);
}

void SoundManager::PlayButton() {
  Play(btnSound, "button");
}
void SoundManager::PlayCoin() {
  Play(coinSound, "coin");
}
void SoundManager::PlayVictory() {
  Play(victorySound, "victory");
}
void SoundManager::PlayDefeat() {
  Play(defeatSound, "defeat");
}
