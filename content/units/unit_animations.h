// Animator controllers of the unit models: procedural clips "Idle" (default),
// "Attack" (raises the event "Attack": the bite or the shot), "Die", "Victory"
// and, for dinosaurs, "Run". Shared by every unit of a kind.
#pragma once
#include <memory>

#include "engine/anim/animator_controller.h"

namespace content {

inline constexpr const char* kStateIdle = "Idle";
inline constexpr const char* kStateAttack = "Attack";
inline constexpr const char* kStateDie = "Die";
inline constexpr const char* kStateVictory = "Victory";
inline constexpr const char* kStateRun = "Run";
inline constexpr const char* kEventAttack = "Attack";

// The bite lands 0.25 s into a 1.25 s clip: the dinosaur's bite cycle waits
// 0.25 s then 1 s, so one clip plays per cycle and the jaw snaps as damage lands.
inline constexpr float kDinoAttackLength = 1.25f;
inline constexpr float kDinoBiteTime = 0.2f;
// A warrior shoots once per second, at the bottom of its swing.
inline constexpr float kWarriorAttackLength = 1.0f;
inline constexpr float kWarriorShotTime = 0.46f;

// Called by the unit templates when they give a model its Animator.
std::shared_ptr<const eng::AnimatorController> DinoController();
std::shared_ptr<const eng::AnimatorController> WarriorController();

}  // namespace content
