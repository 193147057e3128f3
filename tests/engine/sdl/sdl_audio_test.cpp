// The SDL sound device under Audio: a windowed start with no usable device.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/host/backend.h"

namespace {

TEST(SdlAudio, WindowedStartWithoutADeviceFallsBackToNull) {
  eng::Log::SetQuiet(true);
  auto chime = std::make_shared<eng::AudioClip>();
  chime->name = "chime";
  eng::synth::AddTone(chime->samples, 0.f, 880.f, 0.05f, eng::synth::Wave::Sine, {}, 0.5f);
  eng::Audio::RegisterClip(chime);
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  eng::Audio::Start(eng::backend::MakeAudioDevice());
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_STREQ(eng::Audio::backendName(), "null");
  eng::Audio::Play(eng::Audio::Clip("chime"), 1.f);
  EXPECT_EQ(eng::Audio::playCount("chime"), 1);
  eng::Audio::Stop();
  EXPECT_FALSE(eng::Audio::started());
  EXPECT_EQ(eng::Audio::playCount("chime"), 0);
}

}  // namespace
