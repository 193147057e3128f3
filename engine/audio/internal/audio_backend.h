// What Audio plays through: the null backend, or a sound device's mix.
// Audio picks one at start.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"

namespace eng::audio {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // False (with a log line) when no device can be opened.
  virtual bool Open() = 0;
  virtual void Close() = 0;
  virtual void Play(const AudioClipPtr& clip, float volume) = 0;
  virtual void SetPaused(bool paused) = 0;
  virtual int activeVoices() const = 0;
  virtual const char* name() const = 0;
};

std::unique_ptr<AudioBackend> MakeNullBackend();
// Mixes one-shot voices into what `device` pulls.
std::unique_ptr<AudioBackend> MakeDeviceBackend(std::unique_ptr<AudioDevice> device);

}  // namespace eng::audio
