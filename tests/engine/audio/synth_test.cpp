// Clip synthesis: lengths, levels and clean starts and ends.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/audio_clip.h"

namespace {

using namespace eng::synth;

// Calls the synthesis functions directly, with no engine or device. The Add functions mix parts
// into one vector owned by the caller, at a start time in seconds, so the vector's size tells
// where the latest-ending part stops. Envelope levels are read at chosen times, and whole buffers
// are compared to show that a seed fixes the noise.
TEST(Synth, SampleCount) {
  struct Case {
    float seconds;
    size_t samples;
  };
  // One second is 44100 samples, so 0.0001 s is 4.41 and must come out as 4. Negative and NaN
  // lengths have no valid conversion to size_t and must give 0.
  const Case cases[] = {{1.f, 44100},
                        {0.5f, 22050},
                        {0.f, 0},
                        {-1.f, 0},
                        {std::numeric_limits<float>::quiet_NaN(), 0},
                        {0.0001f, 4}};
  for (const Case& c : cases) EXPECT_EQ(SampleCount(c.seconds), c.samples) << c.seconds;
}

TEST(Synth, PartsExtendTheClipAndMixWhereTheyOverlap) {
  std::vector<float> s;
  AddTone(s, 0.f, 440.f, 0.2f, Wave::Sine, {}, 0.5f);
  EXPECT_EQ(s.size(), SampleCount(0.2f));
  AddNoise(s, 0.1f, 0.2f, 1.f, {}, 0.5f, 7);
  // The noise begins inside the tone and ends at 0.3 s: 4410 + 8820 = 13230 samples.
  EXPECT_EQ(s.size(), SampleCount(0.1f) + SampleCount(0.2f));
  AddChirp(s, 0.05f, 200.f, 800.f, 0.1f, Wave::Saw, {}, 0.5f);  // inside: no growth
  EXPECT_EQ(s.size(), SampleCount(0.3f));
  // Zero length or bad frequency adds nothing.
  AddTone(s, 1.f, 440.f, 0.f, Wave::Sine, {}, 1.f);
  AddChirp(s, 1.f, 0.f, 440.f, 0.1f, Wave::Sine, {}, 1.f);
  EXPECT_EQ(s.size(), SampleCount(0.3f));
}

TEST(Synth, EnvelopeStartsAndEndsSilent) {
  Envelope env{0.01f, 0.02f, 0.5f, 0.05f};
  EXPECT_FLOAT_EQ(env.At(0.f, 0.3f), 0.f);
  EXPECT_FLOAT_EQ(env.At(0.01f, 0.3f), 1.f);
  EXPECT_FLOAT_EQ(env.At(0.1f, 0.3f), 0.5f);
  EXPECT_NEAR(env.At(0.3f - 1e-5f, 0.3f), 0.f, 1e-3f);
  EXPECT_FLOAT_EQ(env.At(0.4f, 0.3f), 0.f);
}

TEST(Synth, NoiseIsReproducibleBySeed) {
  std::vector<float> a, b, c;
  AddNoise(a, 0.f, 0.05f, 0.7f, {}, 1.f, 5);
  AddNoise(b, 0.f, 0.05f, 0.7f, {}, 1.f, 5);
  AddNoise(c, 0.f, 0.05f, 0.7f, {}, 1.f, 6);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

}  // namespace
