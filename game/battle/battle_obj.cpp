// BattleObj: shared unit behaviour — sounds, target search, spawn pop and hit flash.
#include "game/battle/battle_obj.h"

#include <cassert>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "game/battle/battle_manager.h"
#include "game/battle/nearest_foe.h"
#include "game/progress/global_config.h"

namespace {
void PlayClip(eng::AudioSource* source, const eng::AudioClipPtr& clip) {
  // Tested before the assert, so a unit without a source or clip needs no player store.
  if (!source || !clip) return;
  assert(GlobalConfig::instance && "units fight only where the player store is");
  if (!GlobalConfig::instance->isTurnOnSound) return;
  source->PlayOneShot(clip);
}
}  // namespace

// The base class ignores dmg and only flashes, so losing health and dying are up to an override.
void BattleObj::GetAtk(int dmg) {
  (void)dmg;
  ChangeWhiteMat();
}

void BattleObj::PlayAtkSound() {
  PlayClip(audioSource, atkSound);
}
void BattleObj::PlaySpawnSound() {
  PlayClip(audioSource, spawnSound);
}
void BattleObj::PlayMergeSound() {
  PlayClip(audioSource, mergeSound);
}

void BattleObj::FindTarget() {
  // When no opponent is found the old target stays, even if it is dead, so callers cannot take a
  // non-null target as proof of a living one.
  if (BattleObj* best = NearestFoe(transform().position(), IsAlly())) target = best;
}

void BattleObj::DoScale() {
  eng::StartRoutine(this, CDoScale());
}

eng::Routine BattleObj::CDoScale() {
  constexpr float kDuration = 0.25f;
  float t = 0;
  for (;;) {
    // Time is added before the curve is read, so the last pass can read beyond 1: frames of 0.1 s
    // read it at 0.4, 0.8 and 1.2. The fixed scale of 1 after the loop settles the unit whatever
    // the curve gave.
    t += eng::Time().deltaTime;
    float s =
        BattleManager::instance ? BattleManager::instance->curveScale.Evaluate(t / kDuration) : 1.f;
    transform().SetLocalScale(glm::vec3(s));
    co_await eng::next_frame();
    if (t >= kDuration) break;
  }
  transform().SetLocalScale(glm::vec3(1.f));
}

void BattleObj::ChangeWhiteMat() {
  eng::StartRoutine(this, CChangeWhiteMat());
}

eng::Routine BattleObj::CChangeWhiteMat() {
  SetBodyMaterial(getDmg);
  co_await eng::seconds(0.25);
  SetBodyMaterial(normal);
}

void BattleObj::SetBodyMaterial(const std::shared_ptr<eng::Material>& m) {
  // A missing material leaves the current one in place, so a unit without getDmg does not flash.
  if (mesh && m) mesh->sharedMaterial = m;
}
