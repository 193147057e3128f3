// Character: the ranged warrior — stands on its slot, turns to the nearest
// enemy and fires homing projectiles on its attack animation's events.
#pragma once
#include <string>

#include "game/battle/battle_obj.h"

namespace eng {
class Animator;
namespace ui {
class Image;
}
}  // namespace eng

class Character : public BattleObj {
 public:
  eng::Animator* anim = nullptr;     // on the model child
  eng::GameObject* hpObj = nullptr;  // health bar object
  float atkRange = 5;                // not read: warriors reach everywhere
  float speed = 5;                   // not read: warriors never move
  std::string state_idle = "Idle";
  std::string state_atk = "Attack";
  std::string state_die = "Die";
  std::string state_victory = "Victory";
  eng::ui::Image* hpBar = nullptr;
  eng::Transform* hook = nullptr;  // muzzle where projectiles appear
  float delayDmg = 0.73333335f;    // not read
  float delayAtk = 0.25f;          // not read
  int atkDmg = 1;
  int hp = 0;
  int maxHp = 0;
  std::string currState;

  void Init(const BObjDetail& data) override;
  void GetAtk(int dmg) override;
  void ActiveBattle() override;
  void Victory() override;

  int Hp() const { return hp; }
  // Clamps at 0, refreshes the bar and dies at 0.
  void SetHp(int value);
  void PlayAnim(const std::string& state);
  void UpdateHpBar();
  void Die();

  // One shot decision; WeaponEvent forwards the animation event here.
  void CheckAttack();
  void SpawnBullet();

  void FixedUpdate() override;
};
