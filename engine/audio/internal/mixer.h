// Sums overlapping one-shot voices into a mono buffer. A sound device pulls
// it from its own thread (under the device lock); tests run it directly.
#pragma once
#include <array>
#include <cstddef>

#include "engine/audio/audio_clip.h"

namespace eng::audio {

class Mixer {
 public:
  static constexpr int kVoices = 32;

  // Starts `clip` from its beginning; when every voice is busy the one
  // furthest along is replaced (it is the least missed).
  void Play(const AudioClipPtr& clip, float gain);
  // Fills `out` with the next `n` samples of every active voice, limited to -1..1.
  void Mix(float* out, size_t n);
  int activeVoices() const;
  void Clear();

 private:
  struct Voice {
    AudioClipPtr clip;  // kept after the voice ends so the device thread never frees
    size_t pos = 0;
    float gain = 0;
    bool active = false;
  };
  std::array<Voice, kVoices> voices_;
};

// Leaves quiet mixes untouched and bends loud overlaps instead of clipping.
float Limit(float x);

}  // namespace eng::audio
