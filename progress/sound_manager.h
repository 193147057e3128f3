// SoundManager: the four interface sounds. Minimal for now: filled in when
// the sound manager lands.
#pragma once
#include "engine/core/object.h"

class SoundManager : public eng::Component {
 public:
  static inline SoundManager* instance = nullptr;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  // HUD buttons, result screen, end of a level: filled in when the sound manager lands.
  void PlayButton() {}
  void PlayCoin() {}
  void PlayVictory() {}
  void PlayDefeat() {}
};
