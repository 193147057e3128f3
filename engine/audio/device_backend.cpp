// A sound device fed by the mixer, so one-shots overlap freely. The mix
// changes under the device's lock; the device pulls it from its own thread.
#include "engine/audio/internal/audio_backend.h"
#include "engine/audio/internal/mixer.h"

namespace eng::audio {

namespace {

class DeviceBackend final : public AudioBackend {
 public:
  explicit DeviceBackend(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}
  ~DeviceBackend() override { Close(); }

  bool Open() override {
    open_ = device_->Open([this](float* out, size_t n) { mixer_.Mix(out, n); });
    return open_;
  }

  void Close() override {
    if (!open_) return;
    device_->Close();
    open_ = false;
    mixer_.Clear();
  }

  void Play(const AudioClipPtr& clip, float volume) override {
    if (!open_) return;
    device_->Lock();
    mixer_.Play(clip, volume);
    device_->Unlock();
  }

  void SetPaused(bool paused) override {
    if (open_) device_->SetPaused(paused);
  }

  int activeVoices() const override {
    if (!open_) return 0;
    device_->Lock();
    int n = mixer_.activeVoices();
    device_->Unlock();
    return n;
  }

  const char* name() const override { return device_->name(); }

 private:
  Mixer mixer_;
  // After the mixer, so it goes first and never pulls from a freed mix.
  std::unique_ptr<AudioDevice> device_;
  bool open_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeDeviceBackend(std::unique_ptr<AudioDevice> device) {
  return std::make_unique<DeviceBackend>(std::move(device));
}

}  // namespace eng::audio
