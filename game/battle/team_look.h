// TeamLook: dresses a pooled unit for the side it fights on. Both sides'
// part meshes share one part list, so switching side swaps meshes in place
// and the unit keeps the same renderers, materials and draw count.
#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/render/mesh.h"

class BattleObj;

namespace eng {
class MeshFilter;
}

namespace content {

class TeamLook : public eng::Component {
 public:
  BattleObj* unit = nullptr;
  std::vector<eng::MeshFilter*> parts;  // in the order of the model's parts
  std::vector<eng::MeshPtr> ally, enemy;
  // The side's ring on the ground under the unit, so the sides read apart
  // at a glance in a melee whatever the units' level colours; hidden once
  // the unit has fallen.
  eng::MeshFilter* ring = nullptr;
  eng::MeshPtr allyRing, enemyRing;

  // Late in every frame, before drawing: follows the side the unit's Init set.
  void LateUpdate() override;

  bool showsEnemy() const { return enemy_; }

 private:
  bool enemy_ = false;
  bool ringDressed_ = false;
};

}  // namespace content
