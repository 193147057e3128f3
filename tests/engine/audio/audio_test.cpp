// Audio front on the null backend: what gets played, counted and ignored.
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

// Clips of these tests' own, registered as content would register its sounds.
void RegisterTestClips() {
  // Each call makes new clip objects, and registration goes by name. Running this before every
  // test therefore also undoes a test that put its own clip under "chime".
  for (const char* name : {"tick", "chime", "blip", "thud"}) {
    auto c = std::make_shared<eng::AudioClip>();
    c->name = name;
    eng::synth::AddTone(c->samples, 0.f, 880.f, 0.05f, eng::synth::Wave::Sine, {}, 0.5f);
    eng::Audio::RegisterClip(c);
  }
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetQuiet(true);
    RegisterTestClips();
    eng::Audio::Start(nullptr);
    // Master volume is shared static state. The volume test can leave it at 0.5 if an ASSERT ends
    // it early, so every test sets it back to 1.
    eng::Audio::SetMasterVolume(1.f);
    // The fixture's engine member is already built when SetUp runs, so Create has an engine to put
    // the object in. The source is a plain pointer that the fixture does not delete.
    source = eng::GameObject::Create("Speaker")->AddComponent<eng::AudioSource>();
  }
  void TearDown() override { eng::Audio::Stop(); }

  eng::Engine engine;
  eng::AudioSource* source = nullptr;
};

TEST_F(AudioTest, HeadlessRunsTheNullBackendWithTheRegisteredClips) {
  EXPECT_TRUE(eng::Audio::started());
  EXPECT_STREQ(eng::Audio::backendName(), "null");
  for (const char* name : {"tick", "chime", "blip", "thud"})
    EXPECT_NE(eng::Audio::Clip(name), nullptr) << name;
  // Registered clips outlive a restart of the device side.
  eng::Audio::Stop();
  eng::Audio::Start(nullptr);
  EXPECT_NE(eng::Audio::Clip("chime"), nullptr);
}

TEST_F(AudioTest, OverlappingOneShotsAreEachCounted) {
  auto chime = eng::Audio::Clip("chime");
  auto tick = eng::Audio::Clip("tick");
  // Same frame, same source: none cuts another short.
  source->PlayOneShot(chime);
  source->PlayOneShot(chime);
  source->PlayOneShot(tick, 0.5f);
  source->PlayOneShot(chime);

  EXPECT_EQ(eng::Audio::playCount("chime"), 3);
  EXPECT_EQ(eng::Audio::playCount("tick"), 1);
  // "fanfare" was never registered; asking for its count gives 0 rather than an error.
  EXPECT_EQ(eng::Audio::playCount("fanfare"), 0);
  EXPECT_EQ(eng::Audio::totalPlays(), 4);
  EXPECT_EQ(source->playsStarted(), 4);
  const auto& recent = eng::Audio::recentPlays();
  ASSERT_EQ(recent.size(), 4u);
  // Plays are recorded in call order, so index 2 is the third call, the tick played at a scale of
  // 0.5.
  EXPECT_EQ(recent[2].clip, "tick");
  EXPECT_FLOAT_EQ(recent[2].volume, 0.5f);
}

TEST_F(AudioTest, RecordTimesFollowTheGameClock) {
  // The clock must move before the play: the record takes the game time at the moment of
  // PlayOneShot, here 0.5 s after the start.
  engine.Step(0.5f);
  source->PlayOneShot(eng::Audio::Clip("blip"));
  ASSERT_EQ(eng::Audio::recentPlays().size(), 1u);
  EXPECT_NEAR(eng::Audio::recentPlays()[0].time, 0.5, 1e-6);
}

TEST_F(AudioTest, SilentSourcesPlayNothing) {
  struct Case {
    const char* what;
    bool mute, enabled, active;
    int expected;
  };
  // Each of the last three rows flips just one switch, so any one of them alone is enough to
  // silence the source.
  const Case cases[] = {
      {"normal", false, true, true, 1},
      {"muted", true, true, true, 0},
      {"disabled", false, false, true, 0},
      {"inactive object", false, true, false, 0},
  };
  auto clip = eng::Audio::Clip("blip");
  for (const Case& c : cases) {
    // Clearing the record makes each row count from zero; otherwise the 1 from the first row would
    // show up in the rows that expect 0.
    eng::Audio::ResetRecord();
    // All three switches are set on every row, so nothing carries over from the row before.
    source->mute = c.mute;
    source->SetEnabled(c.enabled);
    source->gameObject().SetActive(c.active);
    source->PlayOneShot(clip);
    EXPECT_EQ(eng::Audio::playCount("blip"), c.expected) << c.what;
  }
}

TEST_F(AudioTest, VolumeIsSourceTimesMasterClamped) {
  struct Case {
    float source, scale, master, expected;
  };
  // The product is limited to the range 0 to 1. For example 0.5 x 0.5 x 1 gives 0.25, 2 x 1 x 1
  // comes down to 1, and 1 x -3 x 1 comes up to 0.
  const Case cases[] = {
      {1.f, 1.f, 1.f, 1.f}, {0.5f, 0.5f, 1.f, 0.25f}, {0.8f, 1.f, 0.5f, 0.4f},
      {2.f, 1.f, 1.f, 1.f}, {1.f, -3.f, 1.f, 0.f},
  };
  for (const Case& c : cases) {
    eng::Audio::ResetRecord();
    source->volume = c.source;
    eng::Audio::SetMasterVolume(c.master);
    source->PlayOneShot(eng::Audio::Clip("thud"), c.scale);
    // This guards the [0] below. It also shows that a play whose volume is clamped to 0 is still
    // recorded, while a muted source records nothing.
    ASSERT_EQ(eng::Audio::recentPlays().size(), 1u);
    EXPECT_NEAR(eng::Audio::recentPlays()[0].volume, c.expected, 1e-6)
        << c.source << " x " << c.scale << " x " << c.master;
  }
}

TEST_F(AudioTest, MissingClipsAreIgnoredWithoutCounting) {
  EXPECT_EQ(eng::Audio::Clip("no-such-clip"), nullptr);
  // A null clip is tried through the source and directly on Audio, since callers can reach either
  // one with the result of a failed lookup.
  source->PlayOneShot(nullptr);
  eng::Audio::Play(nullptr, 1.f);
  EXPECT_EQ(eng::Audio::totalPlays(), 0);
}

TEST_F(AudioTest, RecentPlaysStayBounded) {
  auto clip = eng::Audio::Clip("tick");
  for (int i = 0; i < 500; ++i) source->PlayOneShot(clip);
  EXPECT_EQ(eng::Audio::playCount("tick"), 500);
  // The per-name count keeps the full 500, while the list of recent plays is cut to at most 64
  // entries. Use the counts, not the list size, to tell how often something played.
  EXPECT_LE(eng::Audio::recentPlays().size(), 64u);
  EXPECT_FALSE(eng::Audio::recentPlays().empty());
}

TEST_F(AudioTest, RegisteredClipReplacesOneOfTheSameName) {
  auto mine = std::make_shared<eng::AudioClip>();
  mine->name = "chime";
  mine->samples.assign(100, 0.1f);
  eng::Audio::RegisterClip(mine);
  // Comparing pointers proves that the lookup returns the very object registered last, not the
  // earlier "chime" or a copy.
  EXPECT_EQ(eng::Audio::Clip("chime").get(), mine.get());
  eng::Audio::RegisterClip(nullptr);  // logged, ignored
}

}  // namespace
