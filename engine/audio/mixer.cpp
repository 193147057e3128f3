// Voice mixing and the output limiter.
#include "engine/audio/internal/mixer.h"

#include <algorithm>
#include <cmath>

namespace eng::audio {

// Up to 0.8 the sample passes through; above that, tanh bends it towards 1 without a jump in level
// or slope. An input of 1.0 gives 0.8 + 0.2 * tanh(1), about 0.95.
float Limit(float x) {
  float a = std::abs(x);
  if (a <= 0.8f) return x;
  float y = 0.8f + 0.2f * std::tanh((a - 0.8f) / 0.2f);
  return x < 0 ? -y : y;
}

void Mixer::Play(const AudioClipPtr& clip, float gain) {
  if (!clip || clip->samples.empty()) return;
  Voice* slot = nullptr;
  for (Voice& v : voices_)
    if (!v.active) {
      slot = &v;
      break;
    }
  if (!slot)
    slot = &*std::max_element(voices_.begin(), voices_.end(),
                              [](const Voice& a, const Voice& b) { return a.pos < b.pos; });
  slot->clip = clip;
  slot->pos = 0;
  slot->gain = gain;
  slot->active = true;
}

void Mixer::Mix(float* out, size_t n) {
  std::fill(out, out + n, 0.f);
  for (Voice& v : voices_) {
    if (!v.active) continue;
    const auto& s = v.clip->samples;
    // A voice adds only what its clip has left: with 100 samples to go and n = 512 it adds 100.
    // pos never passes the clip's size, so the unsigned subtraction cannot wrap.
    size_t count = std::min(n, s.size() - v.pos);
    for (size_t i = 0; i < count; ++i) out[i] += s[v.pos + i] * v.gain;
    v.pos += count;
    if (v.pos >= s.size()) v.active = false;
  }
  for (size_t i = 0; i < n; ++i) out[i] = Limit(out[i]);
}

int Mixer::activeVoices() const {
  int n = 0;
  for (const Voice& v : voices_) n += v.active;
  return n;
}

void Mixer::Clear() {
  for (Voice& v : voices_) v = Voice{};
}

}  // namespace eng::audio
