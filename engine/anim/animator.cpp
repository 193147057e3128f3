// Animator playback: state times, transitions, poses and events.
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/internal/animator_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

namespace {

// Clips shorter than this jump straight to their end.
constexpr float kMinLength = 1e-6f;
// A huge frame (a long pause) replays at most this many loops' events.
constexpr long kMaxLoopsPerAdvance = 8;

// The negated test also catches a length that is NaN, which a plain "length <= kMinLength" would
// let through to the division in NextTime.
bool Instant(const AnimatorState& s) {
  return !(s.length > kMinLength);
}

// Times count in clip lengths: 0.1 seconds of a 0.5 second clip adds 0.2. A looping time keeps
// growing, so FireEvents can tell which loops were passed. An instant state reaches 1 even when
// seconds is 0.
double NextTime(const AnimatorState& s, double from, double seconds) {
  if (Instant(s)) return std::max(from, 1.0);
  double t = from + seconds / s.length;
  return s.loop ? t : std::min(t, 1.0);
}

// Normalised start time asked by Play or CrossFade; a time that is no finite
// number starts at 0.
double StartTime(const AnimatorState& s, float normalizedTime) {
  double t = std::isfinite(normalizedTime) ? std::max(0.0, static_cast<double>(normalizedTime)) : 0;
  return s.loop ? t : std::min(t, 1.0);
}

// Index of the loop a time lies in, kept far inside `long` however long a
// clip has looped.
long LoopIndex(double t) {
  return static_cast<long>(std::min(std::floor(t), 1e15));
}

// A loop shows just the fraction, so time 2.25 poses at 0.25 and exactly 2 poses at 0. An instant
// loop holds its end pose instead of wrapping back to the start.
float PoseTime(const AnimatorState& s, double t) {
  if (s.loop && !Instant(s)) return static_cast<float>(t - std::floor(t));
  return static_cast<float>(std::min(t, 1.0));
}

}  // namespace

// Lifecycle --------------------------------------------------------------------

void Animator::OnEnable() {
  AnimatorSystem::Get().Add(this);
  Rebind();
}

void Animator::OnDisable() {
  if (!Engine::exists()) return;
  if (auto* s = Engine::current().FindService<AnimatorSystem>()) s->Remove(this);
}

// Puts each layer in its default state, marked fresh so that events at time 0 still fire. It is
// const, working on mutable fields, because queries also reach it through EnsureBound. Resetting a
// LayerRun puts its serial back to 0, so a serial alone cannot reveal a restart; epoch_ does.
void Animator::Rebind() const {
  bound_ = controller.get();
  ++epoch_;
  const size_t n = bound_ ? bound_->layers.size() : 0;
  layers_.resize(n);  // keeps its capacity, so pooled units re-enable without allocating
  for (size_t i = 0; i < n; ++i) {
    layers_[i] = LayerRun{};
    layers_[i].current = {bound_->layers[i].DefaultIndex(), 0.0, true};
  }
}

// Control --------------------------------------------------------------------------

bool Animator::Locate(std::string_view stateName, int& layer, int& index, const char* what) const {
  EnsureBound();
  if (!bound_) {
    LogWarning("anim", "animator on '{}': {}('{}') without a controller", gameObject().name(), what,
               stateName);
    return false;
  }
  const int n = static_cast<int>(bound_->layers.size());
  if (layer >= n || layer < -1) {
    LogWarning("anim", "animator on '{}': {}('{}') on missing layer {}", gameObject().name(), what,
               stateName, layer);
    return false;
  }
  // Layer -1 visits 0 to n - 1 and the lowest layer with the state wins; layer 2 visits just 2.
  // The outputs are written on success alone.
  for (int l = layer < 0 ? 0 : layer; l < (layer < 0 ? n : layer + 1); ++l) {
    int i = bound_->layers[l].FindState(stateName);
    if (i >= 0) {
      layer = l;
      index = i;
      return true;
    }
  }
  LogWarning("anim", "animator on '{}': {}: no state '{}'", gameObject().name(), what, stateName);
  return false;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  int index;
  if (!Locate(stateName, layer, index, "Play")) return;
  LayerRun& L = layers_[layer];
  const AnimatorState& s = bound_->layers[layer].states[index];
  L.current = {index, StartTime(s, normalizedTime), true};
  L.next = Track{};
  L.inTransition = false;
  ++L.serial;
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer,
                         float normalizedTimeOffset) {
  int index;
  int l = layer;
  if (!Locate(stateName, l, index, "CrossFade")) return;
  const AnimatorState* from = StateOf(l, layers_[l].current);
  // The fraction is of the source state's length, even during a transition: 0.25 of a 0.8 second
  // clip gives 0.2 seconds. With no current state this is 0, which turns the fade into a Play.
  float seconds = normalizedDuration * (from ? from->length : 0.f);
  CrossFadeInFixedTime(stateName, seconds, l, normalizedTimeOffset);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer,
                                    float normalizedTimeOffset) {
  int index;
  if (!Locate(stateName, layer, index, "CrossFade")) return;
  // Zero, negative and NaN durations all become a jump, so transitionDuration is above 0 whenever
  // inTransition is set and can be divided by.
  if (!(seconds > 0)) {
    Play(stateName, layer, normalizedTimeOffset);
    return;
  }
  LayerRun& L = layers_[layer];
  if (L.inTransition && L.next.state == index) return;  // already heading there
  const AnimatorState& s = bound_->layers[layer].states[index];
  // During another transition this replaces the destination and starts the clock again, while the
  // source stays current.
  L.next = {index, StartTime(s, normalizedTimeOffset), true};
  L.inTransition = true;
  L.transitionElapsed = 0;
  L.transitionDuration = seconds;
  ++L.serial;
}

// Queries ------------------------------------------------------------------------

const AnimatorState* Animator::StateOf(int layer, const Track& t) const {
  if (!bound_ || t.state < 0) return nullptr;
  return &bound_->layers[layer].states[t.state];
}

AnimatorStateInfo Animator::InfoOf(int layer, const Track& t) const {
  AnimatorStateInfo info;
  if (const AnimatorState* s = StateOf(layer, t)) {
    info.name = s->name;
    info.normalizedTime = static_cast<float>(t.time);
    info.length = s->length;
    info.loop = s->loop;
  }
  return info;
}

// Binding here means the queries that check a layer against this count see a newly assigned
// controller's layers. Without a controller the count is 0.
int Animator::layerCount() const {
  EnsureBound();
  return static_cast<int>(layers_.size());
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return InfoOf(layer, layers_[layer].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount() || !layers_[layer].inTransition) return {};
  return InfoOf(layer, layers_[layer].next);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[layer].inTransition;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
  AnimatorTransitionInfo info;
  if (!IsInTransition(layer)) return info;
  const LayerRun& L = layers_[layer];
  if (const AnimatorState* s = StateOf(layer, L.next)) info.destination = s->name;
  info.duration = L.transitionDuration;
  // Event and pose callbacks run after the elapsed time has moved but before Advance closes the
  // transition, so the ratio can exceed 1 here.
  info.normalizedTime = std::min(1.f, L.transitionElapsed / L.transitionDuration);
  return info;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
  if (layer < 0 || layer >= layerCount()) return false;
  return bound_->layers[layer].FindState(stateName) >= 0;
}

// Advance --------------------------------------------------------------------------

bool Animator::StillCurrent(int layer, uint32_t serial) const {
  return bound_ == controller.get() && layer < static_cast<int>(layers_.size()) &&
         layers_[layer].serial == serial && isActiveAndEnabled();
}

bool Animator::FireEvents(int layer, uint32_t serial, const Track& track, double from) {
  const AnimatorState* s = StateOf(layer, track);
  if (!s || s->events.empty()) return true;
  const uint32_t epoch = epoch_;
  const double to = track.time;
  auto send = [&](const AnimationEvent& e) {
    if (!gameObject().SendMessage(e.functionName) && !warnedNoReceiver_) {
      warnedNoReceiver_ = true;
      LogWarning("anim", "animator on '{}': event '{}' of state '{}' has no receiver",
                 gameObject().name(), e.functionName, s->name);
    }
    // The epoch is compared as well because Rebind resets serials to 0, which could match the old
    // one by chance. On false, the caller must stop using the track.
    return epoch_ == epoch && StillCurrent(layer, serial);
  };
  // The window leaves out its start and includes its end, so an event at 0.5 fires once over the
  // steps 0.4 to 0.5 and 0.5 to 0.6. A fresh track includes its start, as no earlier step covered
  // it.
  auto inWindow = [&](double t) { return (track.fresh ? t >= from : t > from) && t <= to; };
  if (!s->loop || Instant(*s)) {
    for (const AnimationEvent& e : s->events)
      if (inWindow(std::clamp<double>(e.normalizedTime, 0, 1)) && !send(e)) return false;
    return true;
  }
  // A looping clip fires each event once per loop passed.
  long k1 = LoopIndex(to);
  // An event at 1 in loop k falls at time k + 1, which belongs to the next loop's index. A track
  // started fresh at 2.0 must therefore look back to loop 1 to find it.
  long k0 = std::max(0L, LoopIndex(from) - 1);
  // A step from 0 to 20.5 has k1 = 20, so k0 becomes 12 and the events of earlier loops are
  // dropped.
  k0 = std::max(k0, k1 - kMaxLoopsPerAdvance);
  for (long k = k0; k <= k1; ++k)
    for (const AnimationEvent& e : s->events)
      if (inWindow(k + std::clamp<double>(e.normalizedTime, 0, 1)) && !send(e)) return false;
  return true;
}

// For each layer the times move first, then the pose is applied, then events fire, and a finished
// transition closes last. Poses and events run game code that may call Play, disable the animator
// or swap the controller, so the layer is checked and looked up again after them.
void Animator::Advance(float dt) {
  EnsureBound();
  if (!bound_ || !isActiveAndEnabled()) return;
  // Events may swap the controller; the old one must outlive this pass.
  std::shared_ptr<const AnimatorController> hold = controller;
  // A NaN speed passes through std::max, because it compares false and the first argument is
  // returned; the finite check below catches it.
  double seconds = static_cast<double>(dt) * std::max(speed, 0.f);
  if (!std::isfinite(seconds)) {
    // A broken frame time or speed must not reach the state times.
    if (!warnedBadTime_) {
      warnedBadTime_ = true;
      LogWarning("anim", "animator on '{}': frame time {} x speed {} is not finite; the pose holds",
                 gameObject().name(), dt, speed);
    }
    seconds = 0;
  }
  const uint32_t epoch = epoch_;
  for (int li = 0; li < static_cast<int>(layers_.size()); ++li) {
    if (epoch_ != epoch || bound_ != controller.get() || !isActiveAndEnabled()) return;
    LayerRun& L = layers_[li];
    const uint32_t serial = L.serial;
    const double fromCurrent = L.current.time, fromNext = L.next.time;
    if (const AnimatorState* s = StateOf(li, L.current))
      L.current.time = NextTime(*s, fromCurrent, seconds);
    if (L.inTransition) {
      if (const AnimatorState* s = StateOf(li, L.next))
        L.next.time = NextTime(*s, fromNext, seconds);
      L.transitionElapsed += static_cast<float>(seconds);
    }
    // Poses carry no weights: the destination shows from half way through.
    const bool showNext = L.inTransition && L.transitionElapsed >= 0.5f * L.transitionDuration;
    const Track shown = showNext ? L.next : L.current;
    if (const AnimatorState* s = StateOf(li, shown); s && s->pose && poseParts) {
      const float t = PoseTime(*s, shown.time);
      // A finished clip holds its last pose for as long as the unit lies
      // there: with one layer nothing else moves the parts, so pose once.
      const bool held =
          layers_.size() == 1 && !L.inTransition && L.posedState == shown.state && L.posedTime == t;
      if (!held) {
        s->pose(gameObject(), t);
        if (epoch_ != epoch || !StillCurrent(li, serial)) continue;
        LayerRun& posed = layers_[li];
        // Recording -1 during a transition forces a new pose on the first advance after it,
        // instead of matching a state posed earlier.
        posed.posedState = posed.inTransition ? -1 : shown.state;
        posed.posedTime = t;
      }
    }
    // Copies, since an event handler can overwrite the layer's tracks while FireEvents still reads
    // them. If a handler calls Play, the continue below skips the clearing of fresh, so the new
    // state's start events fire on the next advance.
    const Track current = layers_[li].current, next = layers_[li].next;
    const bool transition = layers_[li].inTransition;
    if (!FireEvents(li, serial, current, fromCurrent)) continue;
    if (transition && !FireEvents(li, serial, next, fromNext)) continue;
    LayerRun& done = layers_[li];
    done.current.fresh = false;
    done.next.fresh = false;
    // The destination keeps the time it gained during the transition, so its clip runs on without
    // a jump. Its fresh flag is cleared above, before the move, so its start events do not fire
    // twice.
    if (done.inTransition && done.transitionElapsed >= done.transitionDuration) {
      done.current = done.next;
      done.next = Track{};
      done.inTransition = false;
    }
  }
}

}  // namespace eng
