// The seam between Audio and a sound device. A device pulls mono float
// samples at AudioClip::kSampleRate from its own thread; Audio mixes the
// voices for it. The windowed backend (engine/host/backend.h) makes one;
// without a device Audio runs the null backend.
#pragma once
#include <cstddef>
#include <functional>

namespace eng::audio {

class AudioDevice {
 public:
  // Fills `out` with the next `n` samples; called on the device's thread.
  using Pull = std::function<void(float* out, size_t n)>;

  virtual ~AudioDevice() = default;
  // Opens the device and starts calling `pull`. False (with a log line)
  // when no device can be opened.
  virtual bool Open(Pull pull) = 0;
  // Stops calling `pull` and closes the device; safe when not open.
  virtual void Close() = 0;
  virtual void SetPaused(bool paused) = 0;
  // Held around changes to the mix so `pull` never runs during them.
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
  // For log lines and state dumps ("sdl").
  virtual const char* name() const = 0;
};

}  // namespace eng::audio
