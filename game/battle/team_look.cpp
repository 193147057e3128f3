// Side switch of a unit's part meshes.
#include "game/battle/team_look.h"

#include "engine/render/mesh_filter.h"
#include "game/battle/battle_obj.h"

namespace content {

// Compares the unit's side with the one last shown and swaps the ring and part meshes when they
// differ.
void TeamLook::LateUpdate() {
  if (!unit) return;
  const bool enemy = unit->detail.type == ObjType::ENEMY;
  if (ring) {
    if (ring->gameObject().activeSelf() == unit->isDie) ring->gameObject().SetActive(!unit->isDie);
    // enemy_ starts false, so without ringDressed_ a first ally ring would get no mesh here.
    if (!ringDressed_ || enemy != enemy_) ring->sharedMesh = enemy ? enemyRing : allyRing;
    ringDressed_ = true;
  }
  if (enemy == enemy_) return;
  const auto& meshes = enemy ? this->enemy : ally;
  // Returning before enemy_ is updated makes the next frame try again.
  if (meshes.size() != parts.size()) return;
  for (size_t i = 0; i < parts.size(); ++i) parts[i]->sharedMesh = meshes[i];
  enemy_ = enemy;
}

}  // namespace content
