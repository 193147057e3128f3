// Audio backend without a device: headless runs and machines with no sound
// card. Audio still records every play, so nothing here needs to.
#include "engine/audio/internal/audio_backend.h"

namespace eng::audio {

namespace {

class NullBackend final : public AudioBackend {
 public:
  bool Open() override { return true; }
  void Close() override {}
  void Play(const AudioClipPtr&, float) override {}
  void SetPaused(bool) override {}
  int activeVoices() const override { return 0; }
  const char* name() const override { return "null"; }
};

}  // namespace

std::unique_ptr<AudioBackend> MakeNullBackend() {
  return std::make_unique<NullBackend>();
}

}  // namespace eng::audio
