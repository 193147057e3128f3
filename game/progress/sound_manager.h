// SoundManager: the four interface sounds (button, coin, victory, defeat),
// played on one audio player while the sound switch is on.
#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"

namespace eng {
class AudioSource;
}

class SoundManager : public eng::Component {
 public:
  // The last created sound manager.
  static inline SoundManager* instance = nullptr;

  // Set in the scene.
  eng::AudioSource* audioSource = nullptr;
  eng::AudioClipPtr btnSound;
  eng::AudioClipPtr coinSound;
  eng::AudioClipPtr victorySound;
  eng::AudioClipPtr defeatSound;

  void Awake() override;
  void OnDestroy() override;

  // HUD and popup buttons.
  void PlayButton();
  // Result screen, when coins are claimed.
  void PlayCoin();
  // End of a level: a win / a loss.
  void PlayVictory();
  void PlayDefeat();

 private:
  void Play(const eng::AudioClipPtr& clip, const char* what);
  bool warned_ = false;
};
