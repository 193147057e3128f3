// BattleObj: the base of both unit kinds — stats, sounds, materials, the hit
// flash, the spawn pop and target search. Units are pooled, never destroyed.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/battle/b_obj_detail.h"

namespace eng {
class AudioSource;
class Collider;
class MeshRenderer;
class ParticleSystem;
struct Material;
}  // namespace eng

class BattleObj : public eng::Component {
 public:
  // References set on the unit template.
  eng::AudioSource* audioSource = nullptr;
  eng::AudioClipPtr atkSound;
  eng::AudioClipPtr spawnSound;
  eng::AudioClipPtr mergeSound;
  eng::Transform* center = nullptr;  // aim point of projectiles and coin labels
  eng::Collider* col = nullptr;
  eng::MeshRenderer* mesh = nullptr;
  std::shared_ptr<eng::Material> outline;
  std::shared_ptr<eng::Material> normal;
  std::shared_ptr<eng::Material> getDmg;
  eng::ParticleSystem* explosionEfx = nullptr;

  // Set by code.
  BObjDetail detail;
  BattleObj* target = nullptr;
  bool isDie = false;
  int posIndex = 0;

  // BattleManager::SpawnBattleObj, once per spawn after placing the unit.
  virtual void Init(const BObjDetail& data) { (void)data; }
  // Bites and projectiles: one hit of `dmg` points.
  virtual void GetAtk(int dmg);
  // BattleManager::ActiveBattle, when the fight starts.
  virtual void ActiveBattle() {}
  // BattleManager::CheckEndGame, on every living unit of the winning side.
  virtual void Victory() {}

  // Sounds play once, only while the sound switch is on.
  void PlayAtkSound();
  void PlaySpawnSound();
  void PlayMergeSound();

  // Combat: picks the nearest living opponent (ties to the earlier in list order).
  void FindTarget();
  bool IsAlly() const { return detail.type == ObjType::ALLY; }

  // Spawn pop along the battle controller's curveScale, 0.25 s.
  void DoScale();
  eng::Routine CDoScale();
  // White hit flash, 0.25 s.
  void ChangeWhiteMat();
  eng::Routine CChangeWhiteMat();

  // The body's shared material (drag outline, hit flash, normal look).
  void SetBodyMaterial(const std::shared_ptr<eng::Material>& m);
};
