// Seeded random numbers: every random choice of the game goes through here so
// a headless run with --seed is reproducible. The draws use our own fixed
// arithmetic on the engine's generator (whose output the language fixes), not
// the standard distributions, whose algorithms differ between libraries: the
// same seed plays the same game on the desktop, the web and a phone.
#pragma once
#include <cstdint>
#include <limits>
#include <random>

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : rng_(seed) {}
  void Seed(uint64_t seed) { rng_.seed(seed); }
  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // Rejects the top partial block of 64-bit draws so every value is equally likely.
    const uint64_t limit =
        std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % span;
    uint64_t x = rng_();
    while (x >= limit) x = rng_();
    return int(int64_t(minInclusive) + int64_t(x % span));
  }
  // Float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * Unit();
  }
  float Value() { return Range(0.f, 1.f); }

 private:
  // [0, 1) from the top 24 bits: exact in a float.
  float Unit() { return float(rng_() >> 40) * (1.f / 16777216.f); }

  std::mt19937_64 rng_;
};

}  // namespace eng
