// Keyframe clips on scale, anchored position and group alpha.
#include "engine/ui/simple_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng::ui {

// Plays one clip at a time by writing interpolated key values onto transforms, rects and canvas
// groups. Play picks a clip, resets the clock and applies the pose at time 0; Advance then moves
// the clock and Sample writes the tracks at that time, using Evaluate. active_ points into clips_,
// so AddClip has to keep it valid. OnEnable and OnDisable tie the component to the UI system that
// drives Advance.
glm::vec3 AnimationTrack::Evaluate(float t) const {
  if (keys.empty()) return glm::vec3(0);
  // NaN compares with no key: it reads the first, never past either end.
  if (!(t > keys.front().time)) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Both ends are handled above, so a key before `it` exists. Keys at times 1 and 3 read at 1.5
  // give u = 0.25. Of two inner keys with the same time, the later one wins from that time on,
  // which makes a jump.
  auto it = std::upper_bound(keys.begin(), keys.end(), t,
                             [](float v, const AnimationKey& k) { return v < k.time; });
  const AnimationKey& b = *it;
  const AnimationKey& a = *(it - 1);
  float span = b.time - a.time;
  float u = span > 0 ? (t - a.time) / span : 1.f;
  return glm::mix(a.value, b.value, u);
}

float AnimationClip::length() const {
  float len = 0;
  for (auto& tr : tracks)
    if (!tr.keys.empty()) len = std::max(len, tr.keys.back().time);
  return len;
}

// Evaluate and length rely on sorted keys; the stable sort keeps keys of equal time in the order
// given.
void SimpleAnimation::AddClip(AnimationClip clip) {
  for (auto& tr : clip.tracks)
    std::stable_sort(tr.keys.begin(), tr.keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
  std::string name = clip.name;
  for (auto& c : clips_)
    if (c.name == name) {
      // Assigning in place keeps the slot's address, so active_ stays valid and a running clip
      // goes on with the new keys.
      c = std::move(clip);
      return;
    }
  // The active clip pointer survives: re-point it after the vector grows.
  std::string active = active_ ? active_->name : std::string();
  clips_.push_back(std::move(clip));
  if (!active.empty()) active_ = GetClip(active);
}

const AnimationClip* SimpleAnimation::GetClip(std::string_view name) const {
  for (auto& c : clips_)
    if (c.name == name) return &c;
  return nullptr;
}

bool SimpleAnimation::Play() {
  if (clips_.empty()) {
    LogWarning("ui", "SimpleAnimation on '{}': no clip to play", gameObject().name());
    return false;
  }
  return Play(clips_.front().name);
}

bool SimpleAnimation::Play(std::string_view name) {
  if (!isActiveAndEnabled()) {
    LogDebug("ui", "SimpleAnimation on '{}': not active, '{}' not played", gameObject().name(),
             name);
    return false;
  }
  const AnimationClip* clip = GetClip(name);
  if (!clip) {
    LogWarning("ui", "SimpleAnimation on '{}': no clip named '{}'", gameObject().name(), name);
    return false;
  }
  if (playing_ && active_ == clip) return true;
  active_ = clip;
  current_ = clip->name;
  time_ = 0;
  playing_ = true;
  startFrame_ = Engine::exists() ? Engine::current().time().frameCount : 0;
  Sample();
  return true;
}

void SimpleAnimation::Stop() {
  playing_ = false;
  time_ = 0;
}

void SimpleAnimation::Rewind() {
  time_ = 0;
  if (active_) Sample();
}

bool SimpleAnimation::Restart() {
  // Copied because Play assigns current_. Stop has to come first, or Play would see the clip as
  // already running and leave it alone.
  std::string name = current_;
  Stop();
  return name.empty() ? Play() : Play(name);
}

bool SimpleAnimation::IsPlaying(std::string_view name) const {
  return playing_ && current_ == name;
}

void SimpleAnimation::OnEnable() {
  UiSystem::Get().Register(this);
  if (playAutomatically && !clips_.empty()) Play();
}

void SimpleAnimation::OnDisable() {
  playing_ = false;
  UiSystem::Get().Unregister(this);
}

void SimpleAnimation::Advance(float dt, uint64_t frame) {
  if (!playing_ || !active_ || frame == startFrame_) return;
  // Negative, NaN and infinite steps count as 0, so time_ stays usable.
  if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
  time_ += dt;
  float len = active_->length();
  bool finished = false;
  if (active_->loop) {
    // A loop of length 2 at 2.3 wraps to 0.3; length 0 is kept from fmod, which would give NaN.
    time_ = len > 0 ? std::fmod(time_, len) : 0;
  } else if (time_ >= len) {
    time_ = len;
    finished = true;
  }
  Sample();
  if (finished) {
    // Cleared before the event so a handler can Play the same clip again; the name is copied since
    // that changes current_.
    playing_ = false;
    std::string name = current_;
    onFinished.Raise(name);
  }
}

void SimpleAnimation::Sample() {
  if (!active_) return;
  for (const AnimationTrack& tr : active_->tracks) {
    Transform* t = tr.path.empty() ? &transform() : transform().Find(tr.path);
    // Paths are looked up on each sample, so a missing child is skipped until it exists.
    if (!t) continue;
    glm::vec3 v = tr.Evaluate(time_);
    switch (tr.property) {
      case AnimatedProperty::LocalScale: t->SetLocalScale(v); break;
      case AnimatedProperty::AnchoredPosition:
        RectTransform::Of(&t->gameObject())->SetAnchoredPosition(glm::vec2(v));
        break;
      case AnimatedProperty::Alpha: {
        GameObject& obj = t->gameObject();
        auto* g = obj.GetComponent<CanvasGroup>();
        if (!g) g = obj.AddComponent<CanvasGroup>();
        g->alpha = v.x;
        break;
      }
    }
  }
}

}  // namespace eng::ui
