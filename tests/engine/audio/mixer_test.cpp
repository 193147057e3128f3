// Mixer: overlapping voices sum, end on their own, and never exceed full scale.
#include "engine/audio/internal/mixer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Constant builds clips whose samples all hold one value, so each output sample below the
// limiter's range is the sum of value times gain over the voices still playing. Mix both fills the
// buffer and moves the voices forward, and a voice is gone after the Mix that reaches its end. The
// order of Play and Mix calls therefore decides where voices overlap.
eng::AudioClipPtr Constant(const char* name, float value, size_t n) {
  auto c = std::make_shared<eng::AudioClip>();
  c->name = name;
  c->samples.assign(n, value);
  return c;
}

TEST(Mixer, OverlappingVoicesSumUntilEachEnds) {
  eng::audio::Mixer m;
  m.Play(Constant("a", 0.2f, 100), 1.f);
  m.Play(Constant("b", 0.1f, 40), 2.f);
  EXPECT_EQ(m.activeVoices(), 2);

  float out[64];
  m.Mix(out, 64);
  EXPECT_FLOAT_EQ(out[0], 0.4f);  // 0.2 + 0.1 * 2
  EXPECT_FLOAT_EQ(out[39], 0.4f);
  EXPECT_FLOAT_EQ(out[40], 0.2f);  // b has ended
  EXPECT_EQ(m.activeVoices(), 1);

  // Voice a has played 64 of its 100 samples, so 36 remain, at indexes 0 to 35. The rest must be
  // written as silence, since out still holds the first block.
  m.Mix(out, 64);
  EXPECT_FLOAT_EQ(out[35], 0.2f);
  EXPECT_FLOAT_EQ(out[36], 0.f);  // a ended at sample 100
  EXPECT_EQ(m.activeVoices(), 0);
}

TEST(Mixer, SameClipTwiceOverlapsInsteadOfRestarting) {
  eng::audio::Mixer m;
  auto clip = Constant("c", 0.25f, 100);
  float out[50];
  m.Play(clip, 1.f);
  m.Mix(out, 50);
  m.Play(clip, 1.f);
  m.Mix(out, 50);
  EXPECT_FLOAT_EQ(out[0], 0.5f);  // tail of the first plus head of the second
  // The first voice used its last 50 samples in this block, so only the second is left.
  EXPECT_EQ(m.activeVoices(), 1);
}

TEST(Mixer, LoudMixesStayWithinFullScale) {
  eng::audio::Mixer m;
  // Ten voices of 0.9 add up to 9, far over full scale. The result must come down to 1 or less yet
  // stay loud, above 0.8.
  for (int i = 0; i < 10; ++i) m.Play(Constant("loud", i % 2 ? 0.9f : 0.9f, 10), 1.f);
  float out[10];
  m.Mix(out, 10);
  for (float v : out) {
    EXPECT_LE(std::abs(v), 1.f);
    EXPECT_GT(v, 0.8f);
  }
  EXPECT_FLOAT_EQ(eng::audio::Limit(0.5f), 0.5f);  // quiet sounds untouched
  EXPECT_FLOAT_EQ(eng::audio::Limit(-0.5f), -0.5f);
  EXPECT_LT(eng::audio::Limit(-5.f), -0.8f);
}

TEST(Mixer, FullVoiceSetReplacesTheOldestVoice) {
  eng::audio::Mixer m;
  float out[10];
  m.Play(Constant("old", 0.f, 1000), 1.f);
  m.Mix(out, 10);  // "old" is now furthest along
  // Together with "old", kVoices - 1 more clips fill every slot.
  for (int i = 1; i < eng::audio::Mixer::kVoices; ++i) m.Play(Constant("mid", 0.f, 1000), 1.f);
  EXPECT_EQ(m.activeVoices(), eng::audio::Mixer::kVoices);
  m.Play(Constant("new", 0.01f, 1000), 1.f);
  EXPECT_EQ(m.activeVoices(), eng::audio::Mixer::kVoices);
  m.Mix(out, 10);
  // Every other clip is silent, so 0.01 can only come from the new one.
  EXPECT_FLOAT_EQ(out[0], 0.01f);  // the newcomer sounds
}

TEST(Mixer, EmptyOrMissingClipsStartNoVoice) {
  eng::audio::Mixer m;
  m.Play(nullptr, 1.f);
  m.Play(Constant("empty", 0.f, 0), 1.f);
  EXPECT_EQ(m.activeVoices(), 0);
}

}  // namespace
