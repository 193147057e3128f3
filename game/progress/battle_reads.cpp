// The reads of the battle controller by the store and the coin helpers: the
// ally slot array for the saved formation and the level for coin drops.
#include "engine/core/log.h"
#include "game/battle/battle_manager.h"
#include "game/battle/battle_obj.h"
#include "game/progress/global_config.h"
#include "game/progress/util.h"

void GlobalConfig::SaveAllyData() {
  BattleManager* bm = BattleManager::instance;
  if (!bm) {
    // Nothing to read; keeping the stored formation beats erasing it.
    eng::LogWarning("progress", "no battle controller; the saved formation is kept");
    return;
  }
  std::vector<BObjData> list;
  for (BattleObj* unit : bm->liAllyPosObj) {
    if (!unit) continue;
    list.push_back({ToString(unit->detail.charType), unit->detail.lv, unit->posIndex});
  }
  SaveAllyData(list);
}

float Util::GetAtkPrice() {
  return GetAtkPrice(BattleManager::instance ? BattleManager::instance->lv : 0);
}
