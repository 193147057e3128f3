// Which unit is the boss of the level being played.
#include "game/battle/level_boss.h"

#include "game/battle/battle_manager.h"
#include "game/battle/battle_obj.h"
#include "game/progress/remote_config.h"

bool IsLevelBoss(const BattleObj& unit) {
  if (unit.detail.type != ObjType::ENEMY) return false;
  BattleManager* bm = BattleManager::instance;
  if (!bm) return false;
  const auto& levels = RemoteConfig::Get().configLvDesign.liLvData;
  // A level number outside the configured list has no boss.
  if (bm->lv < 0 || bm->lv >= static_cast<int>(levels.size())) return false;
  const LvData& level = levels[static_cast<size_t>(bm->lv)];
  if (level.lvInfo != 2) return false;
  // Starting below zero lets a level 0 enemy win; with levels 3, 5, 5 the second record is kept.
  int best = -1, slot = -1;
  for (const BObjData& e : level.liEOData)
    if (e.lv > best) {
      best = e.lv;
      slot = e.posIndex;
    }
  // The slot is compared too, because several enemies may share the highest level.
  return unit.detail.lv == best && unit.detail.posIndex == slot;
}
