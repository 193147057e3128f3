// BattleManager: the fight — start, coin drops, end of a level, level
// analytics, level-start popups and the pooled effects.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "game/battle/battle_manager.h"
#include "game/battle/battle_obj.h"
#include "game/battle/cam_follow.h"
#include "game/battle/drop_money.h"
#include "game/progress/game_define.h"
#include "game/progress/global_config.h"
#include "game/progress/remote_config.h"
#include "game/progress/sound_manager.h"
#include "game/progress/util.h"
#include "game/ui/ui_controller.h"
#include "platform/analytics.h"

// Fight start --------------------------------------------------------------------

bool BattleManager::CanStartFight() {
  // A press while a fight runs or has ended is refused without the hint, which is meant only for
  // an empty grid.
  if (state != G_STATE::PREPARE) return false;
  if (AnyAlive(liObjAlly)) return true;
  eng::LogInfo("battle", "Fight refused, no ally on the grid");
  if (UIController::instance)
    UIController::instance->ShowHint("Place a unit on the grid to fight!");
  return false;
}

void BattleManager::ActiveObjCol() {
  for (BattleObj* u : liObjAlly)
    if (u && u->col) u->col->isTrigger = false;
  for (BattleObj* u : liObjEnemy)
    if (u && u->col) u->col->isTrigger = false;
}

// This does not switch the state itself. CheckEndGame at the bottom returns early unless state is
// already BATTLE, so the switch must come before that call if an empty side is to end the level.
void BattleManager::ActiveBattle() {
  for (BattleObj* u : liObjAlly)
    if (u) u->ActiveBattle();
  for (BattleObj* u : liObjEnemy)
    if (u) u->ActiveBattle();
  if (camFollow) camFollow->StartGame();
  // No death would ever end a fight with an empty side: decide it now.
  CheckEndGame();
}

// Coin drop ----------------------------------------------------------------------

void BattleManager::SpawnDropMoney(const glm::vec3& pos, int dmg) {
  float price;
  if (auto* ui = UIController::instance) {
    // The reward follows the dearer of the two unit prices, so it grows as either of them rises.
    // The HUD's figures come first, then the config's, then a fixed default.
    price = std::max(ui->dinoPrice, ui->charPrice);
  } else if (auto* gc = GlobalConfig::instance) {
    price = std::max(gc->GetDinoPrice(), gc->GetCharPrice());
  } else {
    price = GlobalConfig::kDefaultPrice;
  }
  float atkPrice = Util::GetAtkPrice();
  // Coins are price / atkPrice * dmg. With a price of 100 and an atkPrice of 8, a hit of 1 gives
  // 12.5 and pays 12, while a hit of 3 gives 37.5 and pays 38. A zero or negative atkPrice pays
  // nothing instead of dividing.
  float amount = 0;
  if (atkPrice > 0 && std::isfinite(price)) {
    // Default rounding mode: halves go to the even neighbour.
    amount = std::nearbyint(price / atkPrice * static_cast<float>(dmg));
  }
  // Finite inputs can still overflow in the product. An infinite or NaN amount added to coin would
  // stay there through every later addition, so such a hit pays nothing.
  if (!std::isfinite(amount)) amount = 0;

  glm::quat rot = cam ? cam->transform().rotation() : glm::quat(1, 0, 0, 0);
  // A burst of hits on one spot rises as one total.
  if (DropMoney* joined = worldCanvas ? DropMoney::Joinable(*worldCanvas, pos) : nullptr) {
    // Only the label shows the sum, for example 12 + 38 = 50. The totals at the end of the method
    // grow by this hit's amount alone.
    joined->SetAmount(joined->amount() + amount);
  } else if (eng::GameObject* label = eng::Pool().Get(GameDefine::drop_money, pos, rot)) {
    if (worldCanvas) label->transform().SetParent(worldCanvas, true);
    // Set after the parent changes, because a local scale is measured against the parent the label
    // ends up with.
    label->transform().SetLocalScale(glm::vec3(1.f));
    if (auto* drop = label->GetComponent<DropMoney>()) {
      // A reused label still carries its last total, so the amount is replaced here and not added
      // to.
      drop->SetAmount(amount);
    } else if (auto* text = label->GetComponentInChildren<eng::ui::Text>(true)) {
      text->text = "$";
      text->text += Util::ConvertNumber(amount);
    }
    // Shown only once its amount is filled in, so a reused label does not appear with its previous
    // number.
    label->SetActive(true);
  }
  // The coins are paid even when the pool had no label to give. They go straight into the fields
  // and not through SetCoin, which also stores the value.
  coin += amount;
  coinEarn += amount;
  UpdateCoinUI();
}

// End of a level -------------------------------------------------------------------

void BattleManager::CheckEndGame() {
  // The first call that finds an empty side moves state to END, so deaths after it stop here. That
  // keeps the Victory calls and the result routine to one run per battle.
  if (state != G_STATE::BATTLE) return;
  const std::vector<BattleObj*>* winners = nullptr;
  // Allies are checked first, so if both sides are empty at the same moment the level counts as
  // lost.
  if (!AnyAlive(liObjAlly)) {
    state = G_STATE::END;
    result = GAME_RESULT::LOSE;
    winners = &liObjEnemy;
  } else if (!AnyAlive(liObjEnemy)) {
    state = G_STATE::END;
    result = GAME_RESULT::WIN;
    winners = &liObjAlly;
  } else {
    return;
  }
  // Formatted on the stack: this runs inside the fixed step of the last hit.
  fmt::memory_buffer line;
  // lv counts from zero, so the first level (lv 0) is logged as level 1.
  fmt::format_to(std::back_inserter(line), "level {} ends, {}, coins earned {}", lv + 1,
                 ToString(result), coinEarn);
  eng::Log::Write(eng::LogLevel::Info, "battle", std::string_view(line.data(), line.size()));
  // The lists keep dead units as well, so the fallen on the winning side are skipped.
  for (BattleObj* u : *winners)
    if (u && !u->isDie) u->Victory();
  resultRoutine_ = eng::StartRoutine(this, ShowUIResult());
}

eng::Routine BattleManager::ShowUIResult() {
  if (result == GAME_RESULT::LOSE) {
    if (SoundManager::instance) SoundManager::instance->PlayDefeat();
  } else {
    if (SoundManager::instance) SoundManager::instance->PlayVictory();
    if (confettiEfx) confettiEfx->Play();
  }
  co_await eng::seconds(1.5);
  // Cleared before the event is raised, so code reached from a listener or the result screen sees
  // no result still pending.
  resultRoutine_ = 0;
  eng::LogInfo("battle", "result screen opens ({})", ToString(result));
  onShowResult.Raise(result);
  if (UIController::instance) UIController::instance->ShowUIResult();
}

// Level start ----------------------------------------------------------------------

std::string BattleManager::LevelEventName(int storedLv) {
  // Integer division drops the last digit from 30 on: 29 stays 29, 30 and 37 both give 30, and 142
  // gives 140.
  int bucket = storedLv <= 29 ? storedLv : storedLv / 10 * 10;
  return "lv_" + std::to_string(bucket);
}

// The first event groups levels but carries the exact one as a parameter; the second has the exact
// level in its name. Level 37 sends lv_30 with level_in_game 37, then level_start_37.
void BattleManager::LogLevel() {
  assert(GlobalConfig::instance && "the play scene always has the player store");
  int L = GlobalConfig::instance->GetLv();
  auto& analytics = platform::Analytics::Get();
  analytics.LogEvent(LevelEventName(L), {platform::AnalyticsParam::Int("level_in_game", L)});
  analytics.LogEvent("level_start_" + std::to_string(L));
}

// The flag is only read here, and an unset one counts as 0. The prompt therefore comes back on
// each call from LvShowRate on, until the flag is set elsewhere.
void BattleManager::CheckShowRate() {
  assert(GlobalConfig::instance && "the play scene always has the player store");
  if (GlobalConfig::instance->GetLv() >= RemoteConfig::Get().LvShowRate &&
      eng::Prefs::Get().GetInt(GameDefine::is_show_rate, 0) == 0) {
    if (UIController::instance) UIController::instance->ShowRateUI();
  }
}

void BattleManager::CheckShowDailyGift() {
  assert(GlobalConfig::instance && "the play scene always has the player store");
  const RemoteConfig& rc = RemoteConfig::Get();
  // A DailyGiftMode of 0 turns the popup off at any level. As with the rate prompt, this method
  // does not set the flag.
  if (rc.DailyGiftMode != 0 && GlobalConfig::instance->GetLv() >= rc.LvShowDailyGift &&
      eng::Prefs::Get().GetInt(GameDefine::is_show_daily_gift, 0) == 0) {
    if (UIController::instance) UIController::instance->ShowDailyGiftUI();
  }
}

// Effects --------------------------------------------------------------------------

void BattleManager::SpawnEfxSummon(const glm::vec3& pos) {
  eng::StartRoutine(this, CSpawnEfxSummon(pos));
}
void BattleManager::SpawnEfxMerge(const glm::vec3& pos) {
  eng::StartRoutine(this, CSpawnEfxMerge(pos));
}
void BattleManager::SpawnHitEfx(const glm::vec3& pos) {
  eng::StartRoutine(this, CSpawnHitEfx(pos));
}

eng::Routine BattleManager::CSpawnEfxSummon(glm::vec3 pos) {
  return CSpawnEfx(GameDefine::summon_vfx, pos);
}
eng::Routine BattleManager::CSpawnEfxMerge(glm::vec3 pos) {
  return CSpawnEfx(GameDefine::merge_vfx, pos);
}
eng::Routine BattleManager::CSpawnHitEfx(glm::vec3 pos) {
  return CSpawnEfx(GameDefine::hit_vfx, pos);
}

// pos is taken by value because the coroutine outlives the call that started it; its frame then
// holds its own copy, where a reference could dangle after the wait.
eng::Routine BattleManager::CSpawnEfx(const char* poolName, glm::vec3 pos) {
  eng::GameObject* efx = eng::Pool().Get(poolName, pos);
  if (!efx) co_return;
  // The token has to be taken before the wait. The effect may be destroyed within those 3 s, and
  // efx could then no longer be asked whether it still exists.
  eng::AliveToken alive = efx->aliveToken();
  co_await eng::seconds(3);
  if (*alive) eng::Pool().Return(efx);
}
