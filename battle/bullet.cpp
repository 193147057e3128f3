// Bullet: homing flight, hit and re-targeting.
#include "battle/bullet.h"

#include "battle/battle_manager.h"
#include "battle/battle_obj.h"
#include "battle/nearest_foe.h"
#include "battle/turn_towards.h"
#include "engine/core/engine.h"

namespace {
// Flies a projectile at its target's aim point, hits within colAtk and returns the object to the
// pool. Init has to run before the first fixed step, because a step with no target returns the
// bullet at once.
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
    // FindTarget leaves target alone when it finds nobody, so without this the dead unit would
    // pass the next check.
    target = nullptr;
    FindTarget();
    if (!target) {
      eng::Pool().Return(&gameObject());
      return;
    }
    transform().LookAt(AimPoint(*target));
  }
  // Read before the hit, so the coin label appears where the unit was struck.
  glm::vec3 aim = AimPoint(*target);
  glm::vec3 pos = transform().position();
  if (glm::distance(pos, aim) <= colAtk) {
    BattleObj* hit = target;
    target = nullptr;
    hit->GetAtk(dmg);
    if (!hit->IsAlly() && BattleManager::instance)
      BattleManager::instance->SpawnDropMoney(aim, dmg);
    eng::Pool().Return(&gameObject());
    return;
  }
  transform().SetPosition(pos +
                          battle::SafeNormalize(aim - pos) * speed * eng::Time().fixedDeltaTime);
}
