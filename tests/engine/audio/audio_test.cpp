// Audio front on the null backend: what gets played, counted and ignored.
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetQuiet(true);
    eng::Audio::Start(true);
    eng::Audio::SetMasterVolume(1.f);
    source = eng::GameObject::Create("Speaker")->AddComponent<eng::AudioSource>();
  }
  void TearDown() override { eng::Audio::Stop(); }

  eng::Engine engine;
  eng::AudioSource* source = nullptr;
};

TEST_F(AudioTest, HeadlessRunsTheNullBackendWithBuiltInClips) {
  EXPECT_TRUE(eng::Audio::started());
  EXPECT_STREQ(eng::Audio::backendName(), "null");
  for (const char* name :
       {"button", "coin", "merge", "spawn", "attack", "hit", "victory", "defeat"})
    EXPECT_NE(eng::Audio::Clip(name), nullptr) << name;
}

TEST_F(AudioTest, OverlappingOneShotsAreEachCounted) {
  auto coin = eng::Audio::Clip("coin");
  auto button = eng::Audio::Clip("button");
  // Same frame, same source: none cuts another short.
  source->PlayOneShot(coin);
  source->PlayOneShot(coin);
  source->PlayOneShot(button, 0.5f);
  source->PlayOneShot(coin);

  EXPECT_EQ(eng::Audio::playCount("coin"), 3);
  EXPECT_EQ(eng::Audio::playCount("button"), 1);
  EXPECT_EQ(eng::Audio::playCount("victory"), 0);
  EXPECT_EQ(eng::Audio::totalPlays(), 4);
  EXPECT_EQ(source->playsStarted(), 4);
  const auto& recent = eng::Audio::recentPlays();
  ASSERT_EQ(recent.size(), 4u);
  EXPECT_EQ(recent[2].clip, "button");
  EXPECT_FLOAT_EQ(recent[2].volume, 0.5f);
}

TEST_F(AudioTest, RecordTimesFollowTheGameClock) {
  engine.Step(0.5f);
  source->PlayOneShot(eng::Audio::Clip("merge"));
  ASSERT_EQ(eng::Audio::recentPlays().size(), 1u);
  EXPECT_NEAR(eng::Audio::recentPlays()[0].time, 0.5, 1e-6);
}

TEST_F(AudioTest, SilentSourcesPlayNothing) {
  struct Case {
    const char* what;
    bool mute, enabled, active;
    int expected;
  };
  const Case cases[] = {
      {"normal", false, true, true, 1},
      {"muted", true, true, true, 0},
      {"disabled", false, false, true, 0},
      {"inactive object", false, true, false, 0},
  };
  auto clip = eng::Audio::Clip("spawn");
  for (const Case& c : cases) {
    eng::Audio::ResetRecord();
    source->mute = c.mute;
    source->SetEnabled(c.enabled);
    source->gameObject().SetActive(c.active);
    source->PlayOneShot(clip);
    EXPECT_EQ(eng::Audio::playCount("spawn"), c.expected) << c.what;
  }
}

TEST_F(AudioTest, VolumeIsSourceTimesMasterClamped) {
  struct Case {
    float source, scale, master, expected;
  };
  const Case cases[] = {
      {1.f, 1.f, 1.f, 1.f}, {0.5f, 0.5f, 1.f, 0.25f}, {0.8f, 1.f, 0.5f, 0.4f},
      {2.f, 1.f, 1.f, 1.f}, {1.f, -3.f, 1.f, 0.f},
  };
  for (const Case& c : cases) {
    eng::Audio::ResetRecord();
    source->volume = c.source;
    eng::Audio::SetMasterVolume(c.master);
    source->PlayOneShot(eng::Audio::Clip("hit"), c.scale);
    ASSERT_EQ(eng::Audio::recentPlays().size(), 1u);
    EXPECT_NEAR(eng::Audio::recentPlays()[0].volume, c.expected, 1e-6)
        << c.source << " x " << c.scale << " x " << c.master;
  }
}

TEST_F(AudioTest, MissingClipsAreIgnoredWithoutCounting) {
  EXPECT_EQ(eng::Audio::Clip("no-such-clip"), nullptr);
  source->PlayOneShot(nullptr);
  eng::Audio::Play(nullptr, 1.f);
  EXPECT_EQ(eng::Audio::totalPlays(), 0);
}

TEST_F(AudioTest, RecentPlaysStayBounded) {
  auto clip = eng::Audio::Clip("button");
  for (int i = 0; i < 500; ++i) source->PlayOneShot(clip);
  EXPECT_EQ(eng::Audio::playCount("button"), 500);
  EXPECT_LE(eng::Audio::recentPlays().size(), 64u);
  EXPECT_FALSE(eng::Audio::recentPlays().empty());
}

TEST_F(AudioTest, RegisteredClipReplacesOneOfTheSameName) {
  auto mine = std::make_shared<eng::AudioClip>();
  mine->name = "coin";
  mine->samples.assign(100, 0.1f);
  eng::Audio::RegisterClip(mine);
  EXPECT_EQ(eng::Audio::Clip("coin").get(), mine.get());
  eng::Audio::RegisterClip(nullptr);  // logged, ignored
}

TEST(AudioStart, WindowedStartWithoutADeviceFallsBackToNull) {
  eng::Log::SetQuiet(true);
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  eng::Audio::Start(false);
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_STREQ(eng::Audio::backendName(), "null");
  eng::Audio::Play(eng::Audio::Clip("coin"), 1.f);
  EXPECT_EQ(eng::Audio::playCount("coin"), 1);
  eng::Audio::Stop();
  EXPECT_FALSE(eng::Audio::started());
  EXPECT_EQ(eng::Audio::playCount("coin"), 0);
}

}  // namespace
