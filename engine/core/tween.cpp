/*
 * Animates transforms or plain values over time. The Do functions fill a TweenData and hand it to
 * the manager, which returns a handle that does not keep the tween alive. Step advances each live
 * tween through delay, Begin, Evaluate and Apply, then its callbacks. Ending a tween just marks it
 * dead; Step erases it at the end of its pass, and tweens added during a pass wait in added_ until
 * then.
 */
#include "engine/core/tween.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace eng {

// Every curve runs from 0 at t = 0 to 1 at t = 1, but the Back curves leave that range between: at
// 0.5 OutBack gives about 1.088 and InBack about -0.088.
float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.f, 1.f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::OutBack: {
      const float s = 1.70158f;
      float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InBack: {
      const float s = 1.70158f;
      return t * t * ((s + 1) * t - s);
    }
  }
  return t;
}

// Reads the start when the tween first moves, not when it is created, so a delayed tween leaves
// from wherever its target is by then. Value tweens keep the start they were given.
void TweenData::Begin() {
  started = true;
  if (!target) return;
  Transform& tr = target->transform();
  switch (kind) {
    case Kind::Move: from = tr.position(); break;
    case Kind::LocalMove: from = tr.localPosition(); break;
    case Kind::Scale: from = tr.localScale(); break;
    case Kind::Value: break;
  }
}

void TweenData::Apply(float e) {
  if (kind == Kind::Value) {
    if (setter) setter(fromValue + (toValue - fromValue) * e);
    return;
  }
  if (!target) return;
  // Unclamped, so Back curves overshoot: from 0 to 10, 1.088 gives 10.88.
  glm::vec3 v = from + (to - from) * e;
  Transform& tr = target->transform();
  switch (kind) {
    case Kind::Move: tr.SetPosition(v); break;
    case Kind::LocalMove: tr.SetLocalPosition(v); break;
    case Kind::Scale: tr.SetLocalScale(v); break;
    case Kind::Value: break;
  }
}

// Handle -------------------------------------------------------------------------

Tween& Tween::SetEase(Ease e) {
  // Once the tween has been released the lock fails and the setters do nothing, so a stale handle
  // can still be chained.
  if (auto d = d_.lock()) d->ease = e;
  return *this;
}
Tween& Tween::SetDelay(float s) {
  if (auto d = d_.lock()) d->delay = s;
  return *this;
}
Tween& Tween::SetRealtime(bool r) {
  if (auto d = d_.lock()) d->realtime = r;
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> f) {
  if (auto d = d_.lock()) d->onUpdate = std::move(f);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> f) {
  if (auto d = d_.lock()) d->onComplete = std::move(f);
  return *this;
}
void Tween::Kill(bool complete) {
  auto d = d_.lock();
  if (!d || d->dead) return;
  // Marked first, so an onComplete that kills the same tween returns at once and cannot run twice.
  d->dead = true;
  if (complete) {
    if (!d->started) d->Begin();
    d->Apply(1);
    if (d->onComplete) d->onComplete();
  }
}
bool Tween::active() const {
  auto d = d_.lock();
  return d && !d->dead;
}

// Factories ----------------------------------------------------------------------

static Tween Make(TweenData::Kind kind, GameObject* target, const glm::vec3& to, float duration) {
  auto d = std::make_shared<TweenData>();
  d->kind = kind;
  d->target = target;
  // Lets Step notice that the target is gone without touching it; with no target the check is
  // skipped.
  d->targetAlive = target ? target->aliveToken() : nullptr;
  d->to = to;
  d->duration = duration;
  return Engine::current().tweens().Add(std::move(d));
}

Tween DoMove(GameObject* t, const glm::vec3& to, float dur) {
  return Make(TweenData::Kind::Move, t, to, dur);
}
Tween DoLocalMove(GameObject* t, const glm::vec3& to, float dur) {
  return Make(TweenData::Kind::LocalMove, t, to, dur);
}
Tween DoScale(GameObject* t, const glm::vec3& to, float dur) {
  return Make(TweenData::Kind::Scale, t, to, dur);
}
// The target is optional: it ties the tween's life to an object and lets KillTweens find it.
Tween DoValue(GameObject* t, float from, float to, float dur, std::function<void(float)> setter) {
  auto d = std::make_shared<TweenData>();
  d->kind = TweenData::Kind::Value;
  d->target = t;
  d->targetAlive = t ? t->aliveToken() : nullptr;
  d->fromValue = from;
  d->toValue = to;
  d->duration = dur;
  d->setter = std::move(setter);
  return Engine::current().tweens().Add(std::move(d));
}
int KillTweens(GameObject* target, bool complete) {
  return Engine::current().tweens().Kill(target, complete);
}

// Manager -------------------------------------------------------------------------

Tween TweenManager::Add(std::shared_ptr<TweenData> d) {
  Tween h{d};
  (stepping_ ? added_ : tweens_).push_back(std::move(d));
  return h;
}

void TweenManager::Step(float dt, float unscaledDt) {
  stepping_ = true;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    // This copy keeps the tween alive if a callback clears the list.
    std::shared_ptr<TweenData> d = tweens_[i];
    if (d->dead) continue;
    if (d->targetAlive && !*d->targetAlive) {
      d->dead = true;
      continue;
    }
    float step = d->realtime ? unscaledDt : dt;
    if (d->delay > 0) {
      d->delay -= step;
      if (d->delay > 0) continue;
      // Time left over from the delay goes into the motion: delay 0.1 with a step of 0.25 leaves
      // 0.15.
      step = -d->delay;
      d->delay = 0;
    }
    if (!d->started) d->Begin();
    d->elapsed += step;
    // A zero or negative duration finishes on the first step after the delay.
    float t = d->duration <= 0 ? 1.f : std::min(1.f, d->elapsed / d->duration);
    d->Apply(Evaluate(d->ease, t));
    if (d->onUpdate) d->onUpdate();
    // The setter or onUpdate may have killed the tween, in which case onComplete must not follow.
    if (t >= 1.f && !d->dead) {
      d->dead = true;
      if (d->onComplete) d->onComplete();
    }
  }
  stepping_ = false;
  std::erase_if(tweens_, [](const std::shared_ptr<TweenData>& d) { return d->dead; });
  for (auto& d : added_) tweens_.push_back(std::move(d));
  added_.clear();
}

// Returns how many live tweens it killed. A null target matches those made without one.
int TweenManager::Kill(const GameObject* target, bool complete) {
  // By index over the tweens there now: a completion may start new tweens,
  // which grows these lists and must not be killed by this call.
  const size_t counts[2] = {tweens_.size(), added_.size()};
  std::vector<std::shared_ptr<TweenData>>* lists[2] = {&tweens_, &added_};
  int n = 0;
  for (int l = 0; l < 2; ++l)
    for (size_t i = 0; i < counts[l]; ++i) {
      // Copied because a completion that adds a tween can reallocate the list.
      std::shared_ptr<TweenData> d = (*lists[l])[i];
      if (!d->dead && d->target == target) {
        Tween(d).Kill(complete);
        ++n;
      }
    }
  return n;
}

size_t TweenManager::count() const {
  size_t n = 0;
  for (auto* list : {&tweens_, &added_})
    for (auto& d : *list) n += !d->dead;
  return n;
}

void TweenManager::Clear() {
  // Step may still hold a copy of the tween it is running; the mark stops that one from
  // completing.
  for (auto& d : tweens_) d->dead = true;
  tweens_.clear();
  added_.clear();
}

}  // namespace eng
