// Dinosaur: the melee unit — runs at the nearest enemy and bites in cycles
// timed by its attack animation's "Attack" event.
#pragma once
#include <string>

#include "game/battle/battle_obj.h"

namespace eng {
class Animator;
namespace ui {
class Image;
}
}  // namespace eng

class Dinosaur : public BattleObj {
 public:
  eng::Animator* anim = nullptr;     // on the model child
  eng::GameObject* hpObj = nullptr;  // health bar object
  float atkRange = 5;
  float speed = 5;
  std::string state_idle = "Idle";
  std::string state_atk = "Attack";
  std::string state_die = "Die";
  std::string state_victory = "Victory";
  std::string state_run = "Run";
  eng::ui::Image* hpBar = nullptr;
  bool isAtk = false;
  float delayDmg = 0.25f;
  float delayAtk = 1;
  int atkDmg = 1;
  int hp = 0;
  int maxHp = 0;
  std::string currState;

  void Init(const BObjDetail& data) override;
  void GetAtk(int dmg) override;
  void Victory() override;

  int Hp() const { return hp; }
  // Clamps at 0, refreshes the bar and dies at 0.
  void SetHp(int value);
  void PlayAnim(const std::string& state);
  void UpdateHpBar();
  void Die();

  // Each fixed step while alive and the battle runs.
  void MoveToTarget();
  // The bite cycle: holds the dinosaur still for delayDmg + delayAtk.
  eng::Routine Attack();
  // One bite; DinoEvent forwards the animation event here.
  void CheckAttack();

  void FixedUpdate() override;
};
