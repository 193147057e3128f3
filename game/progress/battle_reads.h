// BattleReads: what the store and the coin helpers read of the running
// battle (the ally formation to save, the level for coin drops). The battle
// controller registers itself while it exists; outside the play scene there
// is none.
#pragma once
#include <vector>

#include "game/progress/config_lv_design.h"

class BattleReads {
 public:
  virtual ~BattleReads() = default;

  // The registered battle, or null.
  static const BattleReads* Current();
  // The battle controller's creation: the last one registered is read.
  static void Register(const BattleReads* battle);
  // Its destruction: clears the registration only if it is still `battle`'s.
  static void Unregister(const BattleReads* battle);

  // The allies on the grid, occupied slots in ascending order.
  virtual std::vector<BObjData> AllyFormation() const = 0;
  // The 0-based level being played.
  virtual int BattleLv() const = 0;
};
