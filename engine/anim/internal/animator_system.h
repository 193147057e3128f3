// Per-engine list of enabled animators, advanced together in the Animation
// phase. Internal to the animation module.
#pragma once
#include <vector>

#include "engine/core/engine.h"

namespace eng {

class Animator;

class AnimatorSystem : public Service {
 public:
  AnimatorSystem() { animators_.reserve(256); }

  // The current engine's system, hooking the Animation phase on first use.
  static AnimatorSystem& Get();

  void Add(Animator* a);
  void Remove(Animator* a);
  // One frame: advances every animator enabled when the pass began.
  void AdvanceAll(float dt);

 private:
  void Compact();
  std::vector<Animator*> animators_;  // null where one left during a pass
  bool dirty_ = false;
  int running_ = 0;
  int systemId_ = 0;
};

}  // namespace eng
