// Seeded random numbers: every random choice of the game goes through here so
// a headless run with --seed is reproducible.
#pragma once
#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : rng_(seed) {}
  void Seed(uint64_t seed) { rng_.seed(seed); }
  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(rng_);
  }
  // Float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(rng_);
  }
  float Value() { return Range(0.f, 1.f); }

 private:
  std::mt19937_64 rng_;
};

}  // namespace eng
