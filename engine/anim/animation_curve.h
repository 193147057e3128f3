// AnimationCurve: a small keyframe curve (cubic Hermite between keys), used
// for authored profiles such as a spawn pop's scale over normalised time.
#pragma once
#include <algorithm>
#include <vector>

namespace eng {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  std::vector<Keyframe> keys;  // kept sorted by time

  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> k) : keys(k) { Sort(); }

  // Content, while building: adds a key and keeps the keys ordered.
  void AddKey(float time, float value, float inTangent = 0, float outTangent = 0) {
    keys.push_back({time, value, inTangent, outTangent});
    Sort();
  }

  // Value at `t`; before the first key the first value, after the last the
  // last value (clamped, no extrapolation). An empty curve reads 0, and a time
  // that is no number (NaN) reads the first value: it compares with no key.
  float Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (!(t > keys.front().time)) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto hi = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
  }

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
  }

 private:
  void Sort() {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  }
};

}  // namespace eng
