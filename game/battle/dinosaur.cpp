// Dinosaur: melee movement and the bite cycle.
#include "game/battle/dinosaur.h"

#include "engine/core/engine.h"
#include "game/battle/battle_manager.h"
#include "game/battle/turn_towards.h"
#include "game/battle/unit_body.h"
#include "game/progress/tutorial.h"

void Dinosaur::Init(const BObjDetail& data) {
  // A unit initialised again with isAtk still set would return early from each MoveToTarget and
  // never move.
  isAtk = false;
  battle::UnitInit(*this, data);
}

void Dinosaur::GetAtk(int dmg) {
  BattleObj::GetAtk(dmg);
  SetHp(hp - dmg);
}

void Dinosaur::Victory() {
  PlayAnim(state_victory);
}
void Dinosaur::SetHp(int value) {
  battle::UnitSetHp(*this, value);
}
void Dinosaur::PlayAnim(const std::string& state) {
  battle::UnitPlayAnim(*this, state);
}
void Dinosaur::UpdateHpBar() {
  battle::UnitUpdateHpBar(*this);
}
void Dinosaur::Die() {
  battle::UnitDie(*this);
}

void Dinosaur::FixedUpdate() {
  BattleManager* bm = BattleManager::instance;
  if (!isDie && bm && bm->state == G_STATE::BATTLE) MoveToTarget();
}

void Dinosaur::MoveToTarget() {
  // During a bite cycle the dinosaur neither moves, turns nor changes target.
  if (isAtk) return;
  BattleManager* bm = BattleManager::instance;
  if (bm && bm->state != G_STATE::END) FindTarget();
  if (!target || target->isDie) {
    // Restarting idle every step would freeze it on its first pose.
    bool toIdle = anim && anim->GetAnimatorTransitionInfo(0).IsName(state_idle);
    if (!toIdle && currState != state_idle) PlayAnim(state_idle);
    return;
  }
  if (currState != state_run) PlayAnim(state_run);
  const float dt = eng::Time().fixedDeltaTime;
  glm::vec3 pos = transform().position();
  glm::vec3 toTarget = target->transform().position() - pos;
  eng::Transform* model = anim ? &anim->transform() : nullptr;
  if (glm::length(toTarget) > atkRange) {
    glm::vec3 dir = battle::SafeNormalize(toTarget);
    // The direction is normalised with its height, then the height is dropped, so a higher target
    // slows the ground step. With an offset of (6, 8, 0), speed 5 and dt 0.02, x advances 0.06
    // rather than 0.1.
    pos += glm::vec3(dir.x, 0.f, dir.z) * speed * dt;
    transform().SetPosition(pos);
    // Turn from where the step left it (the pitch to a higher target grows as it closes in).
    if (model) battle::TurnModelTowards(*model, target->transform().position() - pos, dt);
  } else {
    if (model) battle::TurnModelTowards(*model, toTarget, dt);
    // Attack sets isAtk before its first wait, which keeps later steps from starting a second
    // cycle.
    eng::StartRoutine(this, Attack());
  }
}

eng::Routine Dinosaur::Attack() {
  isAtk = true;
  PlayAnim(state_atk);
  // The waits only set the cycle's length, 1.25 seconds by default; the damage comes from
  // CheckAttack on the animation event.
  co_await eng::seconds(delayDmg);
  co_await eng::seconds(delayAtk);
  isAtk = false;
}

void Dinosaur::CheckAttack() {
  // The target can die between the start of the bite and its event; the bite then deals no damage
  // and plays no sound.
  if (!target || target->isDie) return;
  // The reduction below is an integer division, so a bite of 10 becomes 3.
  int dmg = atkDmg;
  // The guided levels soften enemy bites on the player's units.
  if (target->IsAlly() && Tutorial::instance &&
      (Tutorial::instance->tutorialStep == 1 || Tutorial::instance->tutorialStep == 2))
    dmg = dmg / 3;
  // The unit and its aim point are taken before GetAtk, since the hit may kill it and the coin
  // label still needs the place.
  BattleObj* hit = target;
  glm::vec3 aim = hit->center ? hit->center->position() : hit->transform().position();
  hit->GetAtk(dmg);
  if (!hit->IsAlly() && BattleManager::instance)
    BattleManager::instance->SpawnDropMoney(aim, atkDmg);
  PlayAtkSound();
}
