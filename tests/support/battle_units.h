// Unit, projectile, coin label and effect templates for battle scenes built
// in code (the battle tests and the battle benchmark): simple shapes, a tiny
// animator controller raising "Attack", no art from content/.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/render/material.h"

namespace battle_units {

struct UnitTemplates {
  // A dino's attack clip lasts its whole 1.25 s cycle and bites at `dinoBiteAt`;
  // a warrior's loops every `warriorAttack` s and shoots at `warriorShotAt`.
  float dinoBiteAt = 0.2f;
  float warriorAttack = 0.8f;
  float warriorShotAt = 0.5f;
  float dinoRange = 1.2f;
  glm::vec3 hook{0.f, 0.8f, 0.5f};  // where a warrior's shots leave, on its model
  // Capsule collider and rigidbody (crowd physics) instead of a fixed box.
  bool bodies = false;
  int unitsPerPool = 4, bulletsPerPool = 4, coinsInPool = 4, effectsPerPool = 2;
  bool effectParticles = true;  // effect templates carry a particle system
  // False for a unit pool name ("DinoLv3") leaves that pool out.
  std::function<bool(const std::string&)> wantPool;
  eng::MaterialPtr normal, outline, flash;
};

// Scene builders call this once, before the BattleManager starts: registers
// "DinoLv1".."DinoLv10", "CharacterLv*", "BulletLv*", "DropMoney",
// "summon_vfx", "merge_vfx" and "HitEfx".
void RegisterPools(const UnitTemplates& t);

}  // namespace battle_units
