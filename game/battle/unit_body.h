// What both unit kinds do alike with their own fields (Dinosaur and
// Character each carry anim, hpObj, hpBar, hp, maxHp, atkDmg, currState):
// initialisation, hit points and the health bar, animation and death.
#pragma once
#include <cassert>
#include <string>

#include "engine/anim/animator.h"
#include "engine/app/application.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "game/battle/b_obj_detail.h"
#include "game/battle/battle_manager.h"
#include "game/progress/global_config.h"

namespace battle {

template <class U>
void UnitPlayAnim(U& u, const std::string& state) {
  if (u.anim) {
    // Without a window nobody sees the winners dance through the result screen.
    u.anim->poseParts = !(eng::Application::isHeadless() && state == u.state_victory);
    u.anim->Play(state, -1, 0.f);
  }
  u.currState = state;
}

template <class U>
void UnitUpdateHpBar(U& u) {
  // A unit without hit points shows an empty bar, never NaN.
  float fill = u.maxHp > 0 ? static_cast<float>(u.hp) / static_cast<float>(u.maxHp) : 0.f;
  if (u.hpBar) u.hpBar->SetFillAmount(fill);
}

template <class U>
void UnitDie(U& u) {
  if (u.isDie) return;
  u.isDie = true;
  UnitPlayAnim(u, u.state_die);
  if (BattleManager::instance) BattleManager::instance->CheckEndGame();
  if (u.col) u.col->isTrigger = true;
  if (u.hpObj) u.hpObj->SetActive(false);
  if (u.explosionEfx) u.explosionEfx->Play();
}

template <class U>
void UnitSetHp(U& u, int value) {
  u.hp = value;
  if (value <= 0) {
    u.hp = 0;
    u.Die();
  }
  u.UpdateHpBar();
}

template <class U>
void UnitInit(U& u, const BObjDetail& data) {
  u.detail = data;
  u.isDie = false;
  u.maxHp = data.hp;
  u.SetHp(data.hp);
  u.atkDmg = u.detail.atk;
  u.posIndex = u.detail.posIndex;
  const bool enemy = data.type == ObjType::ENEMY;
  const float yaw = enemy ? 180.f : 0.f;
  if (u.anim) {
    u.anim->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    u.anim->poseParts = true;  // a pooled winner of the last fight poses again
  }
  u.transform().SetLocalRotation(eng::Euler(0.f, yaw, 0.f));
  if (u.hpObj) u.hpObj->transform().SetLocalRotation(eng::Euler(47.8f, yaw, 0.f));
  u.currState = u.state_idle;
  assert(GlobalConfig::instance && "units fight only where the player store is");
  if (u.hpBar)
    u.hpBar->sprite = enemy ? GlobalConfig::instance->spHpEnemy : GlobalConfig::instance->spHpAlly;
  if (u.hpObj) u.hpObj->SetActive(true);
  u.SetBodyMaterial(u.normal);
}

}  // namespace battle
