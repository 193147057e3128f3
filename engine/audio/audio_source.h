// Component that plays clips at its object, like a speaker in the scene.
#pragma once
#include "engine/audio/audio.h"
#include "engine/core/object.h"

namespace eng {

class AudioSource : public Component {
 public:
  AudioClipPtr clip;  // the default clip for Play()
  float volume = 1.f;
  // A muted source plays nothing and records nothing.
  bool mute = false;

  // Called by game code: plays `c` once at volume * volumeScale, overlapping
  // earlier one-shots of this and every other source.
  void PlayOneShot(const AudioClipPtr& c, float volumeScale = 1.f);
  // Called by game code: plays the source's own clip once.
  void Play() { PlayOneShot(clip); }

  int playsStarted() const { return plays_; }

 private:
  int plays_ = 0;
};

}  // namespace eng
