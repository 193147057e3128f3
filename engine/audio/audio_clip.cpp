// Synthesised sounds: tones, sweeps and noise bursts with envelopes, composed
// into the built-in clips.
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng::synth {

namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

float WaveAt(Wave wave, float phase) {  // phase in [0, 1)
  switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    // Softened square: fewer harsh harmonics on small speakers.
    case Wave::Square: return std::tanh(4.f * std::sin(kTwoPi * phase)) * 0.8f;
    case Wave::Triangle: return 4.f * std::abs(phase - 0.5f) - 1.f;
    case Wave::Saw: return 2.f * phase - 1.f;
  }
  return 0.f;
}

// Makes room for [offset, offset + count) and returns the first index.
size_t Reserve(std::vector<float>& out, float offsetSeconds, size_t count) {
  size_t start = SampleCount(offsetSeconds);
  if (out.size() < start + count) out.resize(start + count, 0.f);
  return start;
}

std::shared_ptr<AudioClip> NewClip(const char* name) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  return c;
}

}  // namespace

float Envelope::At(float t, float length) const {
  if (t < 0.f || t >= length) return 0.f;
  float level;
  if (attack > 0.f && t < attack) {
    level = t / attack;
  } else if (decay > 0.f && t < attack + decay) {
    level = 1.f - (1.f - sustain) * ((t - attack) / decay);
  } else {
    level = sustain;
  }
  float untilEnd = length - t;
  if (release > 0.f && untilEnd < release) level *= untilEnd / release;
  return level;
}

size_t SampleCount(float seconds) {
  if (!(seconds > 0.f)) return 0;  // also NaN
  return static_cast<size_t>(std::lround(double(seconds) * AudioClip::kSampleRate));
}

void AddTone(std::vector<float>& out, float offsetSeconds, float freq, float seconds, Wave wave,
             const Envelope& env, float gain) {
  AddChirp(out, offsetSeconds, freq, freq, seconds, wave, env, gain);
}

void AddChirp(std::vector<float>& out, float offsetSeconds, float freqFrom, float freqTo,
              float seconds, Wave wave, const Envelope& env, float gain) {
  size_t n = SampleCount(seconds);
  if (n == 0 || freqFrom <= 0.f || freqTo <= 0.f) return;
  size_t start = Reserve(out, offsetSeconds, n);
  const float dt = 1.f / AudioClip::kSampleRate;
  const float ratio = freqTo / freqFrom;
  double phase = 0.0;
  for (size_t i = 0; i < n; ++i) {
    float t = float(i) * dt;
    float f = freqFrom * std::pow(ratio, t / seconds);
    out[start + i] += gain * env.At(t, seconds) * WaveAt(wave, float(phase));
    phase += double(f) * dt;
    phase -= std::floor(phase);
  }
}

void AddNoise(std::vector<float>& out, float offsetSeconds, float seconds, float brightness,
              const Envelope& env, float gain, uint32_t seed) {
  size_t n = SampleCount(seconds);
  if (n == 0) return;
  size_t start = Reserve(out, offsetSeconds, n);
  const float dt = 1.f / AudioClip::kSampleRate;
  const float a = std::clamp(brightness, 0.01f, 1.f);
  uint32_t s = seed ? seed : 0x9e3779b9u;
  float lp = 0.f;
  for (size_t i = 0; i < n; ++i) {
    s ^= s << 13, s ^= s >> 17, s ^= s << 5;  // xorshift32: seeded, reproducible
    float white = float(s) / 2147483648.f - 1.f;
    lp += a * (white - lp);
    out[start + i] += gain * env.At(float(i) * dt, seconds) * lp;
  }
}

void Normalize(std::vector<float>& samples, float peak) {
  float m = 0.f;
  for (float v : samples) m = std::max(m, std::abs(v));
  if (m <= 1e-6f) return;
  float k = peak / m;
  for (float& v : samples) v *= k;
}

std::vector<AudioClipPtr> MakeDefaultClips() {
  std::vector<AudioClipPtr> clips;
  const Envelope pluck{0.002f, 0.06f, 0.35f, 0.04f};
  const Envelope blip{0.001f, 0.02f, 0.4f, 0.02f};
  const Envelope swell{0.03f, 0.05f, 0.8f, 0.08f};
  const Envelope hit{0.001f, 0.03f, 0.3f, 0.06f};
  const Envelope note{0.004f, 0.08f, 0.6f, 0.06f};

  {  // Short soft tick for every button press.
    auto c = NewClip("button");
    AddTone(c->samples, 0.f, 1250.f, 0.045f, Wave::Sine, blip, 0.8f);
    AddNoise(c->samples, 0.f, 0.02f, 0.5f, blip, 0.25f, 11);
    Normalize(c->samples, 0.6f);
    clips.push_back(c);
  }
  {  // Two bright notes, the classic coin pick-up.
    auto c = NewClip("coin");
    AddTone(c->samples, 0.f, 987.8f, 0.07f, Wave::Square, pluck, 0.6f);     // B5
    AddTone(c->samples, 0.06f, 1318.5f, 0.22f, Wave::Square, pluck, 0.6f);  // E6
    Normalize(c->samples, 0.7f);
    clips.push_back(c);
  }
  {  // Rising sweep with a sparkle on top: two units became one.
    auto c = NewClip("merge");
    AddChirp(c->samples, 0.f, 300.f, 900.f, 0.25f, Wave::Triangle, swell, 0.7f);
    AddTone(c->samples, 0.18f, 1760.f, 0.16f, Wave::Sine, pluck, 0.35f);
    AddTone(c->samples, 0.24f, 2349.3f, 0.14f, Wave::Sine, pluck, 0.25f);
    Normalize(c->samples, 0.7f);
    clips.push_back(c);
  }
  {  // Whoosh and pop: a new unit appears.
    auto c = NewClip("spawn");
    AddNoise(c->samples, 0.f, 0.18f, 0.25f, swell, 0.6f, 23);
    AddChirp(c->samples, 0.05f, 220.f, 660.f, 0.14f, Wave::Sine, pluck, 0.6f);
    Normalize(c->samples, 0.65f);
    clips.push_back(c);
  }
  {  // Swipe: filtered noise with a falling body.
    auto c = NewClip("attack");
    AddNoise(c->samples, 0.f, 0.12f, 0.6f, hit, 0.7f, 37);
    AddChirp(c->samples, 0.f, 520.f, 180.f, 0.12f, Wave::Saw, hit, 0.3f);
    Normalize(c->samples, 0.6f);
    clips.push_back(c);
  }
  {  // Dull thump when a blow lands.
    auto c = NewClip("hit");
    AddChirp(c->samples, 0.f, 160.f, 60.f, 0.14f, Wave::Sine, hit, 0.9f);
    AddNoise(c->samples, 0.f, 0.05f, 0.3f, hit, 0.4f, 41);
    Normalize(c->samples, 0.7f);
    clips.push_back(c);
  }
  {  // Major arpeggio up to a held top note.
    auto c = NewClip("victory");
    const float notes[] = {523.3f, 659.3f, 784.0f};  // C5 E5 G5
    for (int i = 0; i < 3; ++i)
      AddTone(c->samples, 0.12f * i, notes[i], 0.16f, Wave::Square, note, 0.5f);
    AddTone(c->samples, 0.36f, 1046.5f, 0.6f, Wave::Square, {0.004f, 0.1f, 0.7f, 0.3f}, 0.5f);
    AddTone(c->samples, 0.36f, 523.3f, 0.6f, Wave::Triangle, {0.004f, 0.1f, 0.7f, 0.3f}, 0.3f);
    Normalize(c->samples, 0.75f);
    clips.push_back(c);
  }
  {  // Falling minor steps ending in a droop.
    auto c = NewClip("defeat");
    const float notes[] = {392.0f, 311.1f};  // G4 Eb4
    for (int i = 0; i < 2; ++i)
      AddTone(c->samples, 0.2f * i, notes[i], 0.22f, Wave::Triangle, note, 0.6f);
    AddChirp(c->samples, 0.4f, 261.6f, 196.0f, 0.6f, Wave::Triangle, {0.004f, 0.1f, 0.7f, 0.35f},
             0.6f);
    Normalize(c->samples, 0.7f);
    clips.push_back(c);
  }
  return clips;
}

}  // namespace eng::synth
