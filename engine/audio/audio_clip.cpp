// Synthesised sounds: tones, sweeps and noise bursts with envelopes, from
// which content composes its clips.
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
    // Runs from 1 at phase 0 down to -1 at phase 0.5 and back up, so a triangle tone begins at its
    // crest; the envelope's attack hides that jump.
    case Wave::Triangle: return 4.f * std::abs(phase - 0.5f) - 1.f;
    case Wave::Saw: return 2.f * phase - 1.f;
  }
  return 0.f;
}

// Makes room for [offset, offset + count) and returns the first index.
size_t Reserve(std::vector<float>& out, float offsetSeconds, size_t count) {
  size_t start = SampleCount(offsetSeconds);
  // The buffer only grows. A sound placed over existing samples mixes with them, and a gap before
  // a later offset is filled with silence.
  if (out.size() < start + count) out.resize(start + count, 0.f);
  return start;
}

}  // namespace

float Envelope::At(float t, float length) const {
  if (t < 0.f || t >= length) return 0.f;
  float level;
  if (attack > 0.f && t < attack) {
    level = t / attack;
  } else if (decay > 0.f && t < attack + decay) {
    // With the default envelope and t = 0.03, decay is half done ((0.03 - 0.005) / 0.05 = 0.5), so
    // the level is 1 - 0.3 * 0.5 = 0.85.
    level = 1.f - (1.f - sustain) * ((t - attack) / decay);
  } else {
    level = sustain;
  }
  float untilEnd = length - t;
  // Scales whatever level was reached, so a clip too short for its attack and decay still fades
  // out.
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
    // The sweep is even in pitch, not in hertz: from 200 to 800 the ratio is 4, and halfway
    // through f is 200 * 4^0.5 = 400.
    float f = freqFrom * std::pow(ratio, t / seconds);
    out[start + i] += gain * env.At(t, seconds) * WaveAt(wave, float(phase));
    // Phase is accumulated step by step because f changes per sample; computing it as f * t would
    // bend the sweep.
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
  // Xorshift never leaves a state of zero, so a zero seed needs a replacement.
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
  // A near-silent clip is left alone, since dividing by its peak would blow up.
  if (m <= 1e-6f) return;
  float k = peak / m;
  for (float& v : samples) v *= k;
}

}  // namespace eng::synth
