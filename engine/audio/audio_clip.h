// Sound clips as mono float PCM, and the synthesiser helpers content uses to
// make its clips in code (no sound files need to ship).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AudioClip {
  static constexpr int kSampleRate = 44100;

  std::string name;
  std::vector<float> samples;  // mono, -1..1, kSampleRate per second

  float length() const { return float(samples.size()) / kSampleRate; }
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

namespace synth {

enum class Wave { Sine, Square, Triangle, Saw };

// Attack-decay-sustain-release over the clip; the release ends the clip, so
// every synthesised clip starts and ends at silence (no clicks).
struct Envelope {
  float attack = 0.005f;  // seconds to full level
  float decay = 0.05f;    // seconds from full level down to sustain
  float sustain = 0.7f;   // level 0..1
  float release = 0.05f;  // seconds to silence at the end
  float At(float t, float length) const;
};

// Number of samples a clip of `seconds` holds (never negative).
size_t SampleCount(float seconds);

// Helpers that write into `out` (mixing in when `out` is already long enough)
// starting at `offsetSeconds`; the synthesiser composes the clips from them.
void AddTone(std::vector<float>& out, float offsetSeconds, float freq, float seconds, Wave wave,
             const Envelope& env, float gain);
// Exponential sweep from `freqFrom` to `freqTo`.
void AddChirp(std::vector<float>& out, float offsetSeconds, float freqFrom, float freqTo,
              float seconds, Wave wave, const Envelope& env, float gain);
// White noise through a one-pole low-pass (`brightness` 0..1, 1 = unfiltered).
void AddNoise(std::vector<float>& out, float offsetSeconds, float seconds, float brightness,
              const Envelope& env, float gain, uint32_t seed);

// Scales the clip so its peak is `peak` (silent clips stay silent).
void Normalize(std::vector<float>& samples, float peak);

}  // namespace synth
}  // namespace eng
