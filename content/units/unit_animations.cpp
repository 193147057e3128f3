// Procedural clips of the unit models, posed through UnitRig. Times are
// normalised 0..1 over each clip.
#include "content/units/unit_animations.h"

#include <algorithm>
#include <cmath>

#include "content/units/unit_rig.h"
#include "engine/core/object.h"

namespace content {

namespace {

// Poses a unit's rig from clip time alone: each pose function fetches the rig, resets it, then
// writes root and slot offsets computed from sines, humps and eased ramps. The clips keep no state
// between calls, so one controller can serve many units and time may jump. The two controller
// functions wrap the poses into named states, attach the attack event and make idle the default.
// Attack curves and event times belong together: moving one without the other puts the hit out of
// step with the motion.
constexpr float kTau = 6.2831853f;

// `phase` counts in cycles, so 0.25 starts at the peak. A whole number of cycles ends where it
// began, which lets a looping clip repeat without a jump; half a cycle also starts and ends at 0
// but never goes negative.
float Wave(float t, float cycles = 1, float phase = 0) {
  return std::sin((t * cycles + phase) * kTau);
}
// 0 -> 1 -> 0 hump over [a, b].
float Hump(float t, float a, float b) {
  if (t <= a || t >= b) return 0;
  return std::sin((t - a) / (b - a) * 3.1415927f);
}
// Smooth 0 -> 1 over [a, b].
float Ramp(float t, float a, float b) {
  // The clamp holds 0 before `a` and 1 after `b`, so one ramp times (1 - a later ramp) gives a
  // pulse that rises, holds and falls. `a` and `b` must differ, as their gap is the divisor.
  float x = std::clamp((t - a) / (b - a), 0.f, 1.f);
  return x * x * (3 - 2 * x);
}

// Resets before a clip writes, because clips pose only some slots: WarriorIdle leaves alone the
// legs that WarriorAttack moves. Returns null when the root has no UnitRig, and every clip then
// does nothing.
UnitRig* RigOf(eng::GameObject& root) {
  auto* rig = root.GetComponent<UnitRig>();
  if (rig) rig->ResetPose();
  return rig;
}

// Dinosaur ------------------------------------------------------------------

void DinoIdle(eng::GameObject& root, float t) {
  UnitRig* r = RigOf(root);
  if (!r) return;
  float b = Wave(t);
  r->PoseRoot({0, 0.02f * b, 0}, {0, 0, 0}, {1, 1 + 0.02f * b, 1});
  r->Pose(RigSlot::Body, {0, 0.015f * b, 0}, {-2.f * b, 0, 0});
  r->Pose(RigSlot::Head, {}, {3.f * Wave(t, 1, 0.2f), 4.f * Wave(t, 1, 0.1f), 0});
  // The half-cycle phase opens the jaw from 4 to 8 degrees in the second half of the clip, while
  // the body sinks; max() keeps it at 4 for the rest.
  r->Pose(RigSlot::Jaw, {}, {4.f + 4.f * std::max(0.f, Wave(t, 1, 0.5f)), 0, 0});
  r->Pose(RigSlot::Tail, {}, {0, 10.f * Wave(t), 0});
  // The negative phase makes the tip trail the tail base, so the sway travels down the tail like a
  // whip.
  r->Pose(RigSlot::TailTip, {}, {0, 14.f * Wave(t, 1, -0.15f), 0});
}

void DinoRun(eng::GameObject& root, float t) {
  UnitRig* r = RigOf(root);
  if (!r) return;
  float s = Wave(t);
  // Two bounces per stride: the root is highest at t = 0 and 0.5, when the legs pass each other,
  // and lowest at 0.25 and 0.75, when they are furthest apart.
  r->PoseRoot({0, 0.07f * std::abs(Wave(t, 1, 0.25f)), 0}, {8, 0, 0});
  r->Pose(RigSlot::LegL, {}, {40.f * s, 0, 0});
  r->Pose(RigSlot::LegR, {}, {-40.f * s, 0, 0});
  r->Pose(RigSlot::ArmL, {}, {-25.f * s, 0, 0});
  r->Pose(RigSlot::ArmR, {}, {25.f * s, 0, 0});
  r->Pose(RigSlot::Body, {}, {0, 0, 4.f * s});
  r->Pose(RigSlot::Head, {}, {-6.f + 5.f * Wave(t, 2), 0, 0});
  r->Pose(RigSlot::Jaw, {}, {12, 0, 0});
  r->Pose(RigSlot::Tail, {}, {-6, 16.f * s, 0});
  r->Pose(RigSlot::TailTip, {}, {0, 20.f * Wave(t, 1, -0.2f), 0});
}

void DinoAttack(eng::GameObject& root, float t) {
  UnitRig* r = RigOf(root);
  if (!r) return;
  // Rear back, lunge with the jaw open, snap shut at the bite, recover.
  float back = Hump(t, 0.f, 0.16f);
  float lunge = Ramp(t, 0.1f, 0.2f) * (1 - Ramp(t, 0.3f, 0.55f));
  // At the bite event, t = 0.2, the lunge has just reached 1 while the jaw is half shut: open = 1
  // * (1 - 0.5), so 25 degrees, falling to 5 by t = 0.22.
  float open = Ramp(t, 0.04f, 0.14f) * (1 - Ramp(t, 0.18f, 0.22f));
  r->PoseRoot({0, 0, 0.25f * lunge - 0.08f * back}, {-8.f * back + 14.f * lunge, 0, 0});
  r->Pose(RigSlot::Head, {}, {-18.f * back + 16.f * lunge, 0, 0});
  r->Pose(RigSlot::Jaw, {}, {5.f + 40.f * open, 0, 0});
  r->Pose(RigSlot::Tail, {}, {12.f * lunge, 6.f * Wave(t, 2), 0});
  r->Pose(RigSlot::LegL, {}, {-12.f * lunge, 0, 0});
  r->Pose(RigSlot::LegR, {}, {10.f * lunge, 0, 0});
  r->Pose(RigSlot::ArmL, {}, {-30.f * lunge, 0, 0});
  r->Pose(RigSlot::ArmR, {}, {-30.f * lunge, 0, 0});
}

void DinoDie(eng::GameObject& root, float t) {
  UnitRig* r = RigOf(root);
  if (!r) return;
  float fall = Ramp(t, 0.f, 0.6f);
  // Starts where the fall ends, so the small hop plays on a body already on its side; from t = 0.8
  // the pose stays still.
  float bounce = Hump(t, 0.6f, 0.8f) * 0.06f;
  r->PoseRoot({0.35f * fall, -0.12f * fall + bounce, 0}, {0, 0, -88.f * fall});
  r->Pose(RigSlot::LegL, {}, {-30.f * fall, 0, 0});
  r->Pose(RigSlot::LegR, {}, {25.f * fall, 0, 0});
  r->Pose(RigSlot::Head, {}, {20.f * fall, 0, 0});
  r->Pose(RigSlot::Jaw, {}, {25.f * fall, 0, 0});
  r->Pose(RigSlot::Tail, {}, {0, -15.f * fall, 0});
}

void DinoVictory(eng::GameObject& root, float t) {
  UnitRig* r = RigOf(root);
  if (!r) return;
  // Half a cycle makes one jump per loop, with the top at t = 0.5 and the ground at both ends.
  float jump = std::abs(Wave(t, 0.5f));
  r->PoseRoot({0, 0.45f * jump, 0}, {-6.f * jump, 0, 0});
  r->Pose(RigSlot::Head, {}, {-30.f * jump, 0, 0});
  r->Pose(RigSlot::Jaw, {}, {10.f + 25.f * jump, 0, 0});
  r->Pose(RigSlot::Tail, {}, {-20.f * jump, 12.f * Wave(t, 2), 0});
  r->Pose(RigSlot::LegL, {}, {20.f * jump, 0, 0});
  r->Pose(RigSlot::LegR, {}, {20.f * jump, 0, 0});
  r->Pose(RigSlot::ArmL, {}, {-60.f * jump, 0, -20});
  r->Pose(RigSlot::ArmR, {}, {-60.f * jump, 0, 20});
}

// Warrior -------------------------------------------------------------------

void WarriorIdle(eng::GameObject& root, float t) {
  UnitRig* r = RigOf(root);
  if (!r) return;
  float b = Wave(t);
  r->PoseRoot({}, {}, {1, 1 + 0.015f * b, 1});
  r->Pose(RigSlot::Body, {0, 0.01f * b, 0}, {-1.5f * b, 0, 0});
  r->Pose(RigSlot::Head, {}, {2.f * Wave(t, 1, 0.3f), 5.f * Wave(t, 0.5f), 0});
  r->Pose(RigSlot::ArmL, {}, {4.f * b, 0, -3.f * b});
  r->Pose(RigSlot::ArmR, {}, {-4.f * b, 0, 3.f * b});
}

void WarriorAttack(eng::GameObject& root, float t) {
  UnitRig* r = RigOf(root);
  if (!r) return;
  // Wind the weapon up over the head, swing it down at the shot, recover.
  float wind = Ramp(t, 0.f, 0.35f) * (1 - Ramp(t, 0.42f, 0.5f));
  // Rises over the same window in which `wind` fades, so the two sum to 1 there and the arm goes
  // smoothly from -120 to -55 degrees. At the shot, t = 0.46, both are 0.5 and the arm is at
  // -87.5.
  float swing = Ramp(t, 0.42f, 0.5f) * (1 - Ramp(t, 0.65f, 1.f));
  r->Pose(RigSlot::ArmR, {}, {-120.f * wind - 55.f * swing, 0, 0});
  r->Pose(RigSlot::Weapon, {}, {-20.f * wind + 10.f * swing, 0, 0});
  r->Pose(RigSlot::ArmL, {}, {-40.f * swing + 10.f * wind, 0, -10.f * swing});
  r->Pose(RigSlot::Body, {}, {-6.f * wind + 10.f * swing, 8.f * wind - 10.f * swing, 0});
  r->Pose(RigSlot::LegL, {}, {-10.f * swing, 0, 0});
  r->Pose(RigSlot::LegR, {}, {8.f * swing, 0, 0});
  r->PoseRoot({0, 0, 0.06f * swing}, {});
}

void WarriorDie(eng::GameObject& root, float t) {
  UnitRig* r = RigOf(root);
  if (!r) return;
  float fall = Ramp(t, 0.1f, 0.7f);
  float knees = Ramp(t, 0.f, 0.25f);
  r->PoseRoot({0, -0.15f * knees, -0.45f * fall}, {-85.f * fall, 0, 0});
  r->Pose(RigSlot::ArmL, {}, {-100.f * fall, 0, -30.f * fall});
  r->Pose(RigSlot::ArmR, {}, {-100.f * fall, 0, 30.f * fall});
  r->Pose(RigSlot::Head, {}, {-20.f * fall, 0, 0});
  // The legs bend as the knees give way, then straighten as the fall completes, so the body ends
  // flat.
  r->Pose(RigSlot::LegL, {}, {-25.f * knees * (1 - fall), 0, 0});
  r->Pose(RigSlot::LegR, {}, {-25.f * knees * (1 - fall), 0, 0});
}

void WarriorVictory(eng::GameObject& root, float t) {
  UnitRig* r = RigOf(root);
  if (!r) return;
  float jump = std::abs(Wave(t, 0.5f));
  r->PoseRoot({0, 0.4f * jump, 0}, {}, {1, 1 + 0.05f * jump, 1});
  r->Pose(RigSlot::ArmR, {}, {-160.f * jump - 10.f, 0, 10});
  r->Pose(RigSlot::ArmL, {}, {-150.f * jump - 10.f, 0, -15});
  r->Pose(RigSlot::Head, {}, {-12.f * jump, 0, 0});
  r->Pose(RigSlot::LegL, {}, {15.f * jump, 0, -6});
  r->Pose(RigSlot::LegR, {}, {15.f * jump, 0, 6});
}

eng::AnimatorState State(const char* name, float length, bool loop, eng::PoseFn pose) {
  eng::AnimatorState s;
  s.name = name;
  s.length = length;
  s.loop = loop;
  s.pose = std::move(pose);
  return s;
}

}  // namespace

std::shared_ptr<const eng::AnimatorController> DinoController() {
  // Built once on the first call and then shared as const; anything specific to a unit must stay
  // out of it.
  static const std::shared_ptr<const eng::AnimatorController> c = [] {
    auto ctl = std::make_shared<eng::AnimatorController>();
    ctl->name = "Dinosaur";
    int l = ctl->AddLayer("Base Layer");
    ctl->AddState(l, State(kStateIdle, 1.6f, true, DinoIdle));
    eng::AnimatorState atk = State(kStateAttack, kDinoAttackLength, true, DinoAttack);
    // Event times are fractions of the clip: 0.2 of 1.25 s is 0.25 s. The event has to be added
    // before the state is moved into the controller.
    atk.events.push_back({kDinoBiteTime, kEventAttack});
    ctl->AddState(l, std::move(atk));
    ctl->AddState(l, State(kStateDie, 0.8f, false, DinoDie));
    ctl->AddState(l, State(kStateVictory, 0.9f, true, DinoVictory));
    ctl->AddState(l, State(kStateRun, 0.45f, true, DinoRun));
    ctl->SetDefaultState(l, kStateIdle);
    return ctl;
  }();
  return c;
}

std::shared_ptr<const eng::AnimatorController> WarriorController() {
  static const std::shared_ptr<const eng::AnimatorController> c = [] {
    auto ctl = std::make_shared<eng::AnimatorController>();
    ctl->name = "Warrior";
    int l = ctl->AddLayer("Base Layer");
    ctl->AddState(l, State(kStateIdle, 1.8f, true, WarriorIdle));
    eng::AnimatorState atk = State(kStateAttack, kWarriorAttackLength, true, WarriorAttack);
    atk.events.push_back({kWarriorShotTime, kEventAttack});
    ctl->AddState(l, std::move(atk));
    ctl->AddState(l, State(kStateDie, 1.0f, false, WarriorDie));
    ctl->AddState(l, State(kStateVictory, 0.9f, true, WarriorVictory));
    ctl->SetDefaultState(l, kStateIdle);
    return ctl;
  }();
  return c;
}

}  // namespace content
