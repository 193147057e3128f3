// Bullet: homing flight, hit and re-targeting.
#include "battle/bullet.h"

#include "battle/battle_manager.h"
#include "battle/battle_obj.h"
#include "battle/turn_towards.h"
#include "engine/core/engine.h"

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
  BattleManager* bm = BattleManager::instance;
  if (!bm || bm->state == G_STATE::END) return;
  const std::vector<BattleObj*>& candidates = isAlly ? bm->liObjEnemy : bm->liObjAlly;
  glm::vec3 me = transform().position();
  BattleObj* best = nullptr;
  float bestDist = 0;
  for (BattleObj* c : candidates) {
    if (!c || c->isDie) continue;
    float d = glm::distance(me, c->transform().position());
    if (!best || d < bestDist) {
      best = c;
      bestDist = d;
    }
  }
  if (best) target = best;
}

void Bullet::MoveToTarget() {
  if (!target) {
    eng::Pool().Return(&gameObject());
    return;
  }
  if (target->isDie) {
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
