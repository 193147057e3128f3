// Bullet: homing flight, hit and re-targeting.
#include "game/battle/bullet.h"

#include "engine/core/engine.h"
#include "game/battle/battle_manager.h"
#include "game/battle/battle_obj.h"
#include "game/battle/nearest_foe.h"
#include "game/battle/turn_towards.h"

namespace {
glm::vec3 AimPoint(const BattleObj& u) {
  return u.center ? u.center->position() : u.transform().position();
}
}  // namespace

void Bullet::Init(BattleObj* t, int d, bool ally) {
  target = t;
  dmg = d;
  isAlly = ally;
}

void Bullet::FindTarget() {
  if (BattleObj* best = NearestFoe(transform().position(), isAlly)) target = best;
}

void Bullet::MoveToTarget() {
  if (!target) {
    eng::Pool().Return(&gameObject());
    return;
  }
  if (target->isDie) {
    // Cleared before the search because FindTarget leaves target alone when it finds nobody, and
    // the dead unit would otherwise pass the next check.
    target = nullptr;
    FindTarget();
    if (!target) {
      eng::Pool().Return(&gameObject());
      return;
    }
    transform().LookAt(AimPoint(*target));
  }
  glm::vec3 aim = AimPoint(*target);
  glm::vec3 pos = transform().position();
  if (glm::distance(pos, aim) <= colAtk) {
    // Target is cleared before the hit is dealt, so the bullet returns to its pool without
    // pointing at a unit.
    BattleObj* hit = target;
    target = nullptr;
    hit->GetAtk(dmg);
    // Only hits on enemies pay coins. aim was read before GetAtk, so the label rises from the
    // point that was struck.
    if (!hit->IsAlly() && BattleManager::instance)
      BattleManager::instance->SpawnDropMoney(aim, dmg);
    eng::Pool().Return(&gameObject());
    return;
  }
  // The distance test came first, so a bullet that arrives with this move hits on the next fixed
  // step.
  transform().SetPosition(pos +
                          battle::SafeNormalize(aim - pos) * speed * eng::Time().fixedDeltaTime);
}
