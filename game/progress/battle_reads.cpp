// The store's and the coin helpers' reads of the running battle, through the
// battle the controller registered.
#include "game/progress/battle_reads.h"

#include "engine/core/log.h"
#include "game/progress/global_config.h"
#include "game/progress/util.h"

namespace {
const BattleReads* registered = nullptr;
}  // namespace

const BattleReads* BattleReads::Current() {
  return registered;
}

void BattleReads::Register(const BattleReads* battle) {
  registered = battle;
}

void BattleReads::Unregister(const BattleReads* battle) {
  if (registered == battle) registered = nullptr;
}

void GlobalConfig::SaveAllyData() {
  const BattleReads* battle = BattleReads::Current();
  if (!battle) {
    // Nothing to read; keeping the stored formation beats erasing it.
    eng::LogWarning("progress", "no battle controller; the saved formation is kept");
    return;
  }
  SaveAllyData(battle->AllyFormation());
}

float Util::GetAtkPrice() {
  const BattleReads* battle = BattleReads::Current();
  return GetAtkPrice(battle ? battle->BattleLv() : 0);
}
