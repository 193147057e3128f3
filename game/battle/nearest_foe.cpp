// Nearest living foe: one pass over the other side's list.
#include "game/battle/nearest_foe.h"

#include "game/battle/battle_manager.h"
#include "game/battle/battle_obj.h"

BattleObj* NearestFoe(glm::vec3 from, bool ally) {
  BattleManager* bm = BattleManager::instance;
  if (!bm || bm->state == G_STATE::END) return nullptr;
  const std::vector<BattleObj*>& candidates = ally ? bm->liObjEnemy : bm->liObjAlly;
  BattleObj* best = nullptr;
  float bestDist = 0;
  for (BattleObj* c : candidates) {
    if (!c || c->isDie) continue;
    float d = glm::distance(from, c->transform().position());
    // Only a strictly closer unit replaces: ties keep the earlier one.
    if (!best || d < bestDist) {
      best = c;
      bestDist = d;
    }
  }
  return best;
}
