// Character: the ranged warrior's turning, shot decision and projectiles.
#include "game/battle/character.h"

#include <array>
#include <string>

#include "engine/core/engine.h"
#include "game/battle/battle_manager.h"
#include "game/battle/bullet.h"
#include "game/battle/turn_towards.h"
#include "game/battle/unit_body.h"
#include "game/progress/game_define.h"
#include "game/progress/game_types.h"

namespace {
// Pool names built once, so a shot formats no text.
const std::string& BulletPoolName(int lv) {
  // The lambda fills the table on the first call only, and each index equals its level, so a
  // lookup needs no search.
  static const std::array<std::string, kMaxUnitLv + 1> names = [] {
    std::array<std::string, kMaxUnitLv + 1> n;
    for (int i = 0; i <= kMaxUnitLv; ++i)
      n[static_cast<size_t>(i)] = GameDefine::prefix_bullet + std::to_string(i);
    return n;
  }();
  if (lv >= 0 && lv <= kMaxUnitLv) return names[static_cast<size_t>(lv)];
  // A level outside the table is formatted into one string per thread. The next such call on that
  // thread overwrites it, so a caller must copy the name to keep it.
  static thread_local std::string other;
  other = GameDefine::prefix_bullet + std::to_string(lv);
  return other;
}

glm::vec3 AimPoint(const BattleObj& u) {
  return u.center ? u.center->position() : u.transform().position();
}
}  // namespace

void Character::Init(const BObjDetail& data) {
  battle::UnitInit(*this, data);
}

// The base handler runs before the health changes; hp - dmg may be negative here because SetHp
// clamps it.
void Character::GetAtk(int dmg) {
  BattleObj::GetAtk(dmg);
  SetHp(hp - dmg);
}

void Character::ActiveBattle() {
  // A warrior that died while preparing (a card without hit points) stays down.
  if (!isDie) PlayAnim(state_atk);
}
void Character::Victory() {
  PlayAnim(state_victory);
}
void Character::SetHp(int value) {
  battle::UnitSetHp(*this, value);
}
void Character::PlayAnim(const std::string& state) {
  battle::UnitPlayAnim(*this, state);
}
void Character::UpdateHpBar() {
  battle::UnitUpdateHpBar(*this);
}
void Character::Die() {
  battle::UnitDie(*this);
}

void Character::FixedUpdate() {
  BattleManager* bm = BattleManager::instance;
  // A fallen warrior no longer turns.
  if (!isDie && bm && bm->state == G_STATE::BATTLE && target && !target->isDie) {
    if (anim)
      battle::TurnModelTowards(anim->transform(),
                               target->transform().position() - transform().position(),
                               eng::Time().fixedDeltaTime);
  } else {
    // Outside a battle, or once the target has died, the warrior stops turning until CheckAttack
    // picks a new target.
    target = nullptr;
  }
}

// The target is chosen anew for each shot, so FixedUpdate turns the model towards the choice made
// at the last event.
void Character::CheckAttack() {
  BattleManager* bm = BattleManager::instance;
  if (isDie || !bm || bm->state != G_STATE::BATTLE) return;
  FindTarget();
  if (target && !target->isDie) {
    SpawnBullet();
    PlayAtkSound();
  } else if (currState != state_idle) {
    // Reached only from another state, so repeated calls without a target don't restart idle.
    PlayAnim(state_idle);
  }
}

// Needs a non-null target, which CheckAttack has tested before calling.
void Character::SpawnBullet() {
  glm::vec3 muzzle = hook ? hook->position() : transform().position();
  eng::GameObject* go = eng::Pool().Get(BulletPoolName(detail.lv), muzzle);
  if (!go) return;  // the pool logged it
  go->SetActive(true);
  go->transform().LookAt(AimPoint(*target));
  if (auto* bullet = go->GetComponent<Bullet>()) {
    bullet->Init(target, atkDmg, IsAlly());
  } else {
    // Without a Bullet nothing would steer this object, so it goes straight back to the pool
    // instead of staying active in the scene.
    eng::Pool().Return(go);
  }
}
