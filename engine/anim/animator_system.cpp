// Advancing every enabled animator once per frame.
#include "engine/anim/internal/animator_system.h"

#include "engine/anim/animator.h"

namespace eng {

AnimatorSystem& AnimatorSystem::Get() {
  Engine& e = Engine::current();
  AnimatorSystem& s = e.Service<AnimatorSystem>();
  if (s.systemId_ == 0)
    s.systemId_ = e.AddSystem(Phase::Animation, [&s, &e] { s.AdvanceAll(e.time().deltaTime); });
  return s;
}

void AnimatorSystem::Add(Animator* a) {
  if (a->slot_ >= 0) return;
  a->slot_ = static_cast<int>(animators_.size());
  animators_.push_back(a);
}

void AnimatorSystem::Remove(Animator* a) {
  if (a->slot_ < 0) return;
  animators_[a->slot_] = nullptr;
  a->slot_ = -1;
  dirty_ = true;
  if (running_ == 0) Compact();
}

void AnimatorSystem::Compact() {
  size_t w = 0;
  for (Animator* a : animators_)
    if (a) {
      a->slot_ = static_cast<int>(w);
      animators_[w++] = a;
    }
  animators_.resize(w);
  dirty_ = false;
}

void AnimatorSystem::AdvanceAll(float dt) {
  ++running_;
  // Index loop: events may enable animators (appended, first advanced next
  // frame) or disable them (nulled, compacted after the pass).
  const size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i]) a->Advance(dt);
  if (--running_ == 0 && dirty_) Compact();
}

}  // namespace eng
