// SDL2 audio device pulling Audio's mix from its callback.
#include <SDL.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/host/backend.h"

namespace eng {

namespace {

class SdlAudioDevice final : public audio::AudioDevice {
 public:
  ~SdlAudioDevice() override { Close(); }

  bool Open(Pull pull) override {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      LogWarning("audio", "SDL audio unavailable ({}); sounds will be silent", SDL_GetError());
      return false;
    }
    pull_ = std::move(pull);
    SDL_AudioSpec want{}, have{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;  // ~12 ms: short enough that taps feel instant
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    // No allowed changes: SDL converts to whatever the device wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      LogWarning("audio", "no audio device ({}); sounds will be silent", SDL_GetError());
      // Shutting SDL audio down again blocks for a tenth of a second with no
      // device; the subsystem stays up idle until the process ends.
      return false;
    }
    LogInfo("audio", "device open ({} Hz, driver {})", have.freq, SDL_GetCurrentAudioDriver());
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void Close() override {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void SetPaused(bool paused) override {
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
  }

  void Lock() override {
    if (device_ != 0) SDL_LockAudioDevice(device_);
  }
  void Unlock() override {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
  }

  const char* name() const override { return "sdl"; }

 private:
  static void Callback(void* user, Uint8* stream, int bytes) {
    static_cast<SdlAudioDevice*>(user)->pull_(reinterpret_cast<float*>(stream),
                                              size_t(bytes) / sizeof(float));
  }

  SDL_AudioDeviceID device_ = 0;
  Pull pull_;
};

}  // namespace

std::unique_ptr<audio::AudioDevice> backend::MakeAudioDevice() {
  return std::make_unique<SdlAudioDevice>();
}

}  // namespace eng
