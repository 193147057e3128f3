// BattleManager: level cycle, spawning and coins of the running battle.
#include "game/battle/battle_manager.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "game/battle/battle_obj.h"
#include "game/battle/bullet.h"
#include "game/battle/cam_follow.h"
#include "game/progress/global_config.h"
#include "game/progress/remote_config.h"
#include "game/progress/tutorial.h"
#include "game/progress/util.h"
#include "game/sdk/ads_manager.h"
#include "game/sdk/gadsme_manager.h"
#include "game/ui/ui_controller.h"

// Runs the battle's level cycle: it fills both grids for the stored level, clears them between
// levels, and spawns units from pools with stats from the card lists. Each level change goes
// through ResetData and then Prepare, in that order, because ResetData finds the units to return
// in the lists that Prepare empties. Level loading, purchases and merges all end in
// SpawnBattleObj, which checks a request and enters the unit in its side's slot table and unit
// list. Other battle code reaches this state through the static instance.
BattleManager* BattleManager::instance = nullptr;

namespace {
constexpr int kMinUnitLv = 1;
constexpr int kTutorialDoneStep = 3;  // the stored tutorial step once it is over
}  // namespace

void BattleManager::Awake() {
  instance = this;
  BattleReads::Register(this);
}

void BattleManager::OnDestroy() {
  // Clears the pointer only if it is still this object, so a manager that woke later keeps its
  // place.
  if (instance == this) instance = nullptr;
  BattleReads::Unregister(this);
}

std::vector<BObjData> BattleManager::AllyFormation() const {
  std::vector<BObjData> list;
  for (BattleObj* unit : liAllyPosObj) {
    if (!unit) continue;
    // The slot comes from the unit's own posIndex, not from its detail, because a move on the grid
    // updates only the former.
    list.push_back({ToString(unit->detail.charType), unit->detail.lv, unit->posIndex});
  }
  return list;
}

void BattleManager::Start() {
  Prepare();
  if (auto* ui = UIController::instance) {
    ui->UpdateCardPrice();
    ui->UpdateBtnSpawnState();
  }
  if (Tutorial::instance) Tutorial::instance->CheckTutorial();
  PersistentSingleton<AdsManager>::Instance()->ShowBanner();
  if (GadsmeManager::instance) GadsmeManager::instance->SetCam();
}

// Changes the running amount and its label; the next UpdateCoin, which Prepare calls, replaces it
// with the stored amount.
void BattleManager::SetCoin(float value) {
  coin = value;
  UpdateCoinUI();
}

// Level cycle ------------------------------------------------------------------

void BattleManager::Prepare() {
  PersistentSingleton<AdsManager>::Instance()->HideMRec(&gameObject());
  if (camFollow) camFollow->ResetPos();
  CheckShowRate();
  CheckShowDailyGift();
  UpdateCoin();
  coinEarn = 0;
  resultRoutine_ = 0;
  if (grid) grid->SetActive(true);
  if (auto* ui = UIController::instance; ui && ui->uiPrepare) ui->uiPrepare->SetActive(true);

  liAllyPosObj.clear();
  liEnemyPosObj.clear();
  liObjAlly.clear();
  liObjEnemy.clear();
  liAllyPosObj.assign(liAllyPos.size(), nullptr);
  // The enemy table takes its size from the ally anchors, so both grids are meant to have equally
  // many slots. SpawnBattleObj checks the slot against the anchor list of its own side as well.
  liEnemyPosObj.assign(liAllyPos.size(), nullptr);

  const ConfigLvDesign& doc = RemoteConfig::Get().configLvDesign;
  int count = static_cast<int>(doc.liLvData.size());
  assert(GlobalConfig::instance && "the play scene always has the player store");
  int stored = GlobalConfig::instance->GetLv();
  // A player past the last level stays on it: with 10 levels, a stored 12 becomes 9 and shows as
  // LEVEL 10. An empty document gives 0.
  lv = std::clamp(stored, 0, std::max(count - 1, 0));
  if (count == 0) {
    eng::LogError("battle", "the level document holds no level; nothing to prepare");
  } else {
    const LvData& level = doc.liLvData[static_cast<size_t>(lv)];
    // Allies set by the level win over the saved formation, which is loaded only when the level
    // names none. The list is a copy, so the save made by each spawn cannot alter it during the
    // loop.
    std::vector<BObjData> allies = level.liAOData;
    if (allies.empty()) {
      if (auto saved = GlobalConfig::instance->LoadAllyData()) allies = saved->liAOData;
    }
    for (const BObjData& rec : allies) SpawnBattleObj(rec, ObjType::ALLY);
    for (const BObjData& rec : level.liEOData) SpawnBattleObj(rec, ObjType::ENEMY);
  }

  if (auto* ui = UIController::instance) {
    if (ui->lv) ui->lv->text = "LEVEL " + std::to_string(lv + 1);
    ui->UpdateProgressItem();
  }
  LogLevel();
  AdsManager* ads = PersistentSingleton<AdsManager>::Instance();
  ads->collapsibleMayOpen = Tutorial::StoredStep() >= kTutorialDoneStep;
  ads->LoadCollapBanner();
}

void BattleManager::ResetData() {
  // Stopped first, so that a routine left from the finished battle does not run on into the next
  // one.
  if (resultRoutine_) eng::StopRoutine(resultRoutine_);
  resultRoutine_ = 0;
  for (BattleObj* u : liObjAlly)
    if (u) eng::Pool().Return(&u->gameObject());
  for (BattleObj* u : liObjEnemy)
    if (u) eng::Pool().Return(&u->gameObject());
  // Projectiles still in flight would home on units of the next level.
  if (eng::Engine::exists()) {
    for (Bullet* b : eng::Engine::current().FindObjectsOfType<Bullet>()) {
      // Dropped before the return, so a reused bullet does not start out with a unit of the old
      // level as its target.
      b->target = nullptr;
      eng::Pool().Return(&b->gameObject());
    }
  }
  state = G_STATE::PREPARE;
}

void BattleManager::NextLevel() {
  assert(GlobalConfig::instance && "the play scene always has the player store");
  // Must precede Prepare, which reads the level number back from the store.
  GlobalConfig::instance->IncreaseLv();
  ResetData();
  Prepare();
  if (auto* ui = UIController::instance) {
    ui->UpdateCardPrice();
    ui->UpdateBtnSpawnState();
  }
  if (Tutorial::instance) Tutorial::instance->CheckTutorial();
}

void BattleManager::ReloadLevel() {
  ResetData();
  Prepare();
  if (auto* ui = UIController::instance) ui->UpdateBtnSpawnState();
  if (Tutorial::instance) Tutorial::instance->CheckTutorial();
}

// Spawning ----------------------------------------------------------------------

BattleObj* BattleManager::SpawnBattleObj(const BObjData& bObjData, ObjType type) {
  return SpawnBattleObj(bObjData.type, bObjData.posIndex, type, bObjData.lv);
}

BattleObj* BattleManager::SpawnBattleObj(const std::string& charType, int posIndex, ObjType type,
                                         int unitLv) {
  const bool enemy = type == ObjType::ENEMY;
  const char* side = ToString(type);
  // Bad requests are skipped with a log line, not corrected. All checks on level, slot, pool and
  // cards come before a unit is taken from the pool, so a refusal there leaves nothing to give
  // back.
  if (unitLv < kMinUnitLv || unitLv > kMaxUnitLv) {
    eng::LogWarning("battle", "skipped {} {} on slot {}: level {} is outside 1..10", side, charType,
                    posIndex, unitLv);
    return nullptr;
  }
  std::vector<BattleObj*>& slots = enemy ? liEnemyPosObj : liAllyPosObj;
  const std::vector<eng::Transform*>& anchors = enemy ? liEnemyPos : liAllyPos;
  if (posIndex < 0 || posIndex >= static_cast<int>(slots.size()) ||
      posIndex >= static_cast<int>(anchors.size()) || !anchors[static_cast<size_t>(posIndex)]) {
    eng::LogWarning("battle", "skipped {} {} lv {}: slot {} is outside the grid", side, charType,
                    unitLv, posIndex);
    return nullptr;
  }
  if (slots[static_cast<size_t>(posIndex)]) {
    eng::LogWarning("battle", "skipped {} {} lv {}: slot {} is taken", side, charType, unitLv,
                    posIndex);
    return nullptr;
  }
  // Each kind and level has a pool of its own, named by the kind's prefix followed by the level.
  const std::string poolName = Util::GetPrefixByType(charType) + std::to_string(unitLv);
  if (!eng::Pool().Has(poolName)) {
    eng::LogWarning("battle", "skipped {} {} lv {} on slot {}: no pool '{}'", side, charType,
                    unitLv, posIndex, poolName);
    return nullptr;
  }
  GlobalConfig* gc = GlobalConfig::instance;
  if (!gc || gc->liDinoCard.empty() || gc->liCharCard.empty()) {
    eng::LogError("battle", "skipped {} {} lv {}: no unit catalogue", side, charType, unitLv);
    return nullptr;
  }
  eng::GameObject* go = eng::Pool().Get(poolName, glm::vec3(0.f));
  if (!go) return nullptr;  // the pool logged it
  BattleObj* unit = go->GetComponent<BattleObj>();
  if (!unit) {
    eng::LogError("battle", "pool '{}' holds no unit component", poolName);
    eng::Pool().Return(go);
    return nullptr;
  }
  go->SetActive(true);
  go->transform().SetPositionAndRotation(anchors[static_cast<size_t>(posIndex)]->position(),
                                         glm::quat(1, 0, 0, 0));
  // A pooled unit may have gone back mid-pop; start from full size.
  go->transform().SetLocalScale(glm::vec3(1.f));

  // The dinosaur list bounds both kinds; the second clamp only guards a short warrior list.
  int cardIndex = std::clamp(unitLv - 1, 0, static_cast<int>(gc->liDinoCard.size()) - 1);
  const std::vector<Card>& cards = charType == "DINOSAUR" ? gc->liDinoCard : gc->liCharCard;
  // Level 7 asks for card 6; with ten dinosaur cards and only five in the other list, it ends on
  // card 4, the last one there. Any kind other than DINOSAUR reads that second list.
  cardIndex = std::min(cardIndex, static_cast<int>(cards.size()) - 1);
  const Card& card = cards[static_cast<size_t>(cardIndex)];

  BObjDetail detail;
  detail.hp = card.hp;
  detail.atk = card.atk;
  detail.type = type;
  detail.charType = Util::ConvertCharacterType(charType);
  detail.posIndex = posIndex;
  detail.lv = unitLv;
  unit->Init(detail);

  // The slot table and the unit list are filled together: drops and merges look units up by slot,
  // while ResetData returns them by list. Both are set before the save, so AllyFormation already
  // includes a new ally.
  slots[static_cast<size_t>(posIndex)] = unit;
  (enemy ? liObjEnemy : liObjAlly).push_back(unit);
  if (unit->col) unit->col->isTrigger = true;
  gc->SaveAllyData();
  return unit;
}

void BattleManager::SpawnRandomDino(int posIndex, int unitLv) {
  SpawnBoughtAlly("DINOSAUR", posIndex, unitLv);
}

void BattleManager::SpawnRandomCharacter(int posIndex, int unitLv) {
  SpawnBoughtAlly("CHARACTER", posIndex, unitLv);
}

void BattleManager::SpawnBoughtAlly(const char* charType, int posIndex, int unitLv) {
  // GetRandomPosIndex gives -1 for a full grid, so that case ends quietly here instead of logging
  // a bad slot.
  if (posIndex == -1) return;
  BattleObj* unit = SpawnBattleObj(charType, posIndex, ObjType::ALLY, unitLv);
  if (!unit) return;
  unit->DoScale();
  SpawnEfxSummon(unit->transform().position() + glm::vec3(0, 0.7f, -0.5f));
  unit->PlaySpawnSound();
}

// Picks at random within the first row that has room, trying slots 10 to 14, then 5 to 9, then 0
// to 4. If only 11 and 13 are free in the first row, the choice is between those two and the other
// rows are not looked at. Each row has five slots, which is what the buffer holds.
int BattleManager::GetRandomPosIndex() {
  static constexpr int kRows[3][2] = {{10, 14}, {5, 9}, {0, 4}};
  int free[5];
  for (const auto& row : kRows) {
    int n = 0;
    for (int i = row[0]; i <= row[1]; ++i)
      if (i < static_cast<int>(liAllyPosObj.size()) && !liAllyPosObj[static_cast<size_t>(i)])
        free[n++] = i;
    if (n > 0) return free[eng::Rand().Range(0, n)];
  }
  return -1;
}

// Coins --------------------------------------------------------------------------

void BattleManager::UpdateCoin() {
  assert(GlobalConfig::instance && "the play scene always has the player store");
  coin = GlobalConfig::instance->GetCoin();
  UpdateCoinUI();
}

void BattleManager::UpdateCoinUI() {
  if (UIController::instance) UIController::instance->UpdateTextCoin(coin);
}

// Null entries count as dead, and an empty list gives false.
bool BattleManager::AnyAlive(const std::vector<BattleObj*>& units) {
  return std::any_of(units.begin(), units.end(), [](BattleObj* u) { return u && !u->isDie; });
}
