// Bullet: a pooled homing projectile; re-targets when its target dies and
// goes back to its pool after a hit or when no target is left.
#pragma once
#include "engine/core/object.h"

class BattleObj;

class Bullet : public eng::Component {
 public:
  float speed = 20;
  BattleObj* target = nullptr;
  float colAtk = 0;  // hit distance to the target's center, set on the template
  int dmg = 0;
  bool isAlly = false;

  // Character::SpawnBullet, right after taking it from the pool.
  void Init(BattleObj* target, int dmg, bool isAlly);
  // Each fixed step, in every battle state.
  void MoveToTarget();
  // Nearest living unit of the other side to the projectile.
  void FindTarget();

  void FixedUpdate() override { MoveToTarget(); }
};
