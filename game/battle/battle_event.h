// BattleEvent: the drag-and-merge input handler of the ally grid. Reads the
// primary pointer every frame; picks on collision layer 8.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/object.h"

class BattleObj;

// What releasing the held unit over a slot does: nothing held or off the
// grid (None), back onto its own slot (Own), a move to a free slot (Free), a
// merge (Merge), or back with a shake over a unit it cannot merge with
// (Refused).
enum class DropKind { None, Own, Free, Merge, Refused };

class BattleEvent : public eng::Component {
 public:
  static constexpr int kPickLayerMask = 1 << 8;

  BattleObj* currBObj = nullptr;  // unit picked by the last press
  glm::vec3 prevMousePos{0.f};

  void Update() override { GameInput(); }
  // Every frame, in every battle state.
  void GameInput();
  // First ally slot (ascending) whose pick rectangle holds `pos`, or -1.
  int GetAllyPos(const glm::vec3& pos) const;
  bool CheckEmptyAllyPos(int allyIndex) const;
  // Merge rule of the held unit against the unit on `allyIndex`.
  bool CheckSameObj(int allyIndex) const;
  // The release and the slot highlight: what letting go of the held unit over
  // `allyIndex` (-1: off the grid) does.
  DropKind ClassifyDrop(int allyIndex) const;
  // Places the slot highlight under the held unit.
  void UpdatePointSelect();
  // Merges startObj (held) into endObj (on the target slot).
  void UpgradeLv(BattleObj* startObj, BattleObj* endObj);
};
