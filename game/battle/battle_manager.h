// BattleManager: the battle controller of the play scene — slot grids and
// unit lists of the current level, the level cycle (prepare, fight, end,
// reset), coin drops of the running battle, pooled effects.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/battle/battle_state.h"
#include "game/progress/battle_reads.h"
#include "game/progress/game_types.h"

namespace eng {
class Camera;
class ParticleSystem;
}  // namespace eng

class BattleObj;
class CamFollow;

class BattleManager : public eng::Component, public BattleReads {
 public:
  static BattleManager* instance;

  // Scene references.
  eng::Camera* cam = nullptr;
  CamFollow* camFollow = nullptr;
  std::vector<eng::Transform*> liAllyPos;   // 15 ally anchors: row i / 5, column i % 5
  std::vector<eng::Transform*> liEnemyPos;  // enemy anchors
  // Units of the current level (living and dead) and the slot arrays.
  std::vector<BattleObj*> liObjAlly;
  std::vector<BattleObj*> liObjEnemy;
  std::vector<BattleObj*> liAllyPosObj;
  std::vector<BattleObj*> liEnemyPosObj;
  eng::Transform* cube = nullptr;  // marker of the last pick point
  eng::AnimationCurve curveScale;  // spawn pop scale over normalised time
  eng::Transform* pointSelect = nullptr;
  eng::GameObject* grid = nullptr;
  eng::Transform* worldCanvas = nullptr;  // parent of coin labels
  eng::ParticleSystem* confettiEfx = nullptr;

  G_STATE state = G_STATE::PREPARE;
  GAME_RESULT result = GAME_RESULT::WIN;
  int lv = 0;
  float coin = 0;
  float coinEarn = 0;

  // Raised when the result screen is asked to open (once per battle).
  eng::Event<GAME_RESULT> onShowResult;

  float Coin() const { return coin; }
  // Stores and refreshes the HUD's coin text.
  void SetCoin(float value);

  // Creation / destruction: `instance` and the battle the store reads.
  void Awake() override;
  void OnDestroy() override;
  // The store's reads: the ally slots, the level being played.
  std::vector<BObjData> AllyFormation() const override;
  int BattleLv() const override { return lv; }
  // Scene start: prepare the stored level, HUD prices, tutorial, banner, ad partner camera.
  void Start() override;

  // Level cycle -------------------------------------------------------------
  // Builds the current level (start, NextLevel, ReloadLevel).
  void Prepare();
  // Every unit back to the pool; state PREPARE.
  void ResetData();
  // Result screen after a win / a loss.
  void NextLevel();
  void ReloadLevel();

  // Spawning ------------------------------------------------------------------
  // Prepare: one level document record; nullptr when the record is skipped.
  BattleObj* SpawnBattleObj(const BObjData& bObjData, ObjType type);
  // Prepare, purchases and merges; nullptr (logged) for a bad record or an exhausted pool.
  BattleObj* SpawnBattleObj(const std::string& charType, int posIndex, ObjType type, int lv);
  // HUD buy buttons and the daily gift, with a slot from GetRandomPosIndex.
  void SpawnRandomDino(int posIndex, int lv);
  void SpawnRandomCharacter(int posIndex, int lv);
  // A free ally slot, third row first, random within a row; -1 when full.
  int GetRandomPosIndex();

  // Coins ---------------------------------------------------------------------
  // Reloads coin from the store and refreshes the HUD.
  void UpdateCoin();
  void UpdateCoinUI();
  // The coin drop of one hit on an enemy.
  void SpawnDropMoney(const glm::vec3& pos, int dmg);

  // Fight and end of a level --------------------------------------------------
  // HUD Fight action, before anything else: false (with a visible hint) when
  // no living ally stands on the grid, so the fight does not start.
  bool CanStartFight();
  // HUD Fight action: colliders solid.
  void ActiveObjCol();
  // HUD Fight action: every unit started, camera glide; a level without a
  // living enemy ends at once as a win.
  void ActiveBattle();
  // Every unit's Die: END with LOSE / WIN when a side has no living unit.
  void CheckEndGame();
  // Result routine: sound (+ confetti), 1.5 s, result screen.
  eng::Routine ShowUIResult();
  // Prepare: level-start analytics events.
  void LogLevel();
  // "lv_" + the stored level, in steps of ten from 30 on.
  static std::string LevelEventName(int storedLv);
  void CheckShowRate();
  void CheckShowDailyGift();

  // Effects (3 s each, pooled) ------------------------------------------------
  void SpawnEfxSummon(const glm::vec3& pos);
  void SpawnEfxMerge(const glm::vec3& pos);
  void SpawnHitEfx(const glm::vec3& pos);
  eng::Routine CSpawnEfxSummon(glm::vec3 pos);
  eng::Routine CSpawnEfxMerge(glm::vec3 pos);
  eng::Routine CSpawnHitEfx(glm::vec3 pos);

  // Living units of a side (tests, dump, end check).
  static bool AnyAlive(const std::vector<BattleObj*>& units);

 private:
  // Both purchases: the unit pops in on its slot with the summon effect.
  void SpawnBoughtAlly(const char* charType, int posIndex, int lv);
  eng::Routine CSpawnEfx(const char* poolName, glm::vec3 pos);
  eng::RoutineId resultRoutine_ = 0;
};
