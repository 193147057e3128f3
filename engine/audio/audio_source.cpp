// AudioSource: hands one-shots to the mixer with the source's volume.
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/core/log.h"

namespace eng {

void AudioSource::PlayOneShot(const AudioClipPtr& c, float volumeScale) {
  if (!c) {
    LogWarning("audio", "{} has no clip to play", gameObject().name());
    return;
  }
  if (mute || !isActiveAndEnabled()) return;
  ++plays_;
  Audio::Play(c, std::clamp(volume, 0.f, 1.f) * std::max(volumeScale, 0.f));
}

}  // namespace eng
