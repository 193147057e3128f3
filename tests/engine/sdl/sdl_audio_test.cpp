// The SDL sound device under Audio: a windowed start with no usable device.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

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

// SDL's dummy driver pulls from its own thread like a sound card: a played
// voice is mixed out to its end while the main thread asks about it.
TEST(SdlAudio, DevicePullsThePlayedVoiceToItsEnd) {
  eng::Log::SetQuiet(true);
  auto tick = std::make_shared<eng::AudioClip>();
  tick->name = "tick";
  eng::synth::AddTone(tick->samples, 0.f, 880.f, 0.05f, eng::synth::Wave::Sine, {}, 0.5f);
  eng::Audio::RegisterClip(tick);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  eng::Audio::Start(eng::backend::MakeAudioDevice());
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_STREQ(eng::Audio::backendName(), "sdl");
  eng::Audio::Play(tick, 1.f);
  // Bounded: the clip lasts 50 ms of pulled samples.
  for (int i = 0; i < 500 && eng::Audio::activeVoices() > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(eng::Audio::activeVoices(), 0);
  eng::Audio::Stop();
  EXPECT_FALSE(eng::Audio::started());
}

}  // namespace

// A windowed host starts on the null backend and opens its device after the
// first frame: what was played before stays in the record, a pause holds,
// and a device that will not open leaves the null backend playing.
TEST(SdlAudio, TheDeviceOpenedLaterKeepsTheRecordAndThePause) {
  eng::Log::SetQuiet(true);
  auto chime = std::make_shared<eng::AudioClip>();
  chime->name = "chime";
  eng::synth::AddTone(chime->samples, 0.f, 880.f, 0.05f, eng::synth::Wave::Sine, {}, 0.5f);
  eng::Audio::RegisterClip(chime);
  eng::Audio::Start(nullptr);
  eng::Audio::Play(chime, 1.f);
  eng::Audio::SetPaused(true);

  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  eng::Audio::UseDevice(eng::backend::MakeAudioDevice());
  EXPECT_STREQ(eng::Audio::backendName(), "null");

  setenv("SDL_AUDIODRIVER", "dummy", 1);
  eng::Audio::UseDevice(eng::backend::MakeAudioDevice());
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_STREQ(eng::Audio::backendName(), "sdl");
  EXPECT_EQ(eng::Audio::playCount("chime"), 1);
  eng::Audio::Play(chime, 1.f);  // paused: counted, not queued
  EXPECT_EQ(eng::Audio::playCount("chime"), 2);
  EXPECT_EQ(eng::Audio::activeVoices(), 0);
  eng::Audio::SetPaused(false);
  eng::Audio::Stop();
}
