// SDL2 audio device feeding the mixer from its callback, so one-shots overlap
// freely.
#include <SDL.h>

#include "engine/audio/audio_backend.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"

namespace eng::audio {

namespace {

class SdlBackend final : public AudioBackend {
 public:
  ~SdlBackend() override { Close(); }

  bool Open() override {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      LogWarning("audio", "SDL audio unavailable ({}); sounds will be silent", SDL_GetError());
      return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;  // ~12 ms: short enough that taps feel instant
    want.callback = &SdlBackend::Callback;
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
    mixer_.Clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void Play(const AudioClipPtr& clip, float volume) override {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    mixer_.Play(clip, volume);
    SDL_UnlockAudioDevice(device_);
  }

  void SetPaused(bool paused) override {
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
  }

  int activeVoices() const override {
    if (device_ == 0) return 0;
    SDL_LockAudioDevice(device_);
    int n = mixer_.activeVoices();
    SDL_UnlockAudioDevice(device_);
    return n;
  }

  const char* name() const override { return "sdl"; }

 private:
  static void Callback(void* user, Uint8* stream, int bytes) {
    static_cast<SdlBackend*>(user)->mixer_.Mix(reinterpret_cast<float*>(stream),
                                               size_t(bytes) / sizeof(float));
  }

  SDL_AudioDeviceID device_ = 0;
  Mixer mixer_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSdlBackend() {
  return std::make_unique<SdlBackend>();
}

}  // namespace eng::audio
