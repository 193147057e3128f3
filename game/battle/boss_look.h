// BossLook: the boss of a boss level (every tenth) stands out. The strongest
// enemy of such a level is drawn larger, wears a crown, stands in a turning
// aura and enters by dropping onto its slot with a dust burst. Presentation
// only: the unit's stats, slot, collider and position stay as spawned.
#pragma once
#include "engine/core/object.h"

class BattleObj;

namespace eng {
class ParticleSystem;
}

namespace content {

class BossLook : public eng::Component {
 public:
  BattleObj* unit = nullptr;
  eng::Transform* model = nullptr;  // the scaled model child
  eng::Transform* hpObj = nullptr;  // the health bar, raised over the larger body
  eng::GameObject* crown = nullptr;
  eng::GameObject* aura = nullptr;
  eng::ParticleSystem* dust = nullptr;
  float modelScale = 1;  // the model's own scale
  float scaleUp = 1.4f;  // a boss is this much larger
  float dropHeight = 6;  // the entrance starts this high above the slot

  void Awake() override;
  void OnEnable() override;
  // Late in every frame: decides once per spawn, then plays the entrance.
  void LateUpdate() override;

  bool isBoss() const { return boss_; }

 private:
  void Apply(bool boss);
  bool pending_ = true;
  bool boss_ = false;
  float t_ = 0;
  glm::vec3 barPos_{0};
};

}  // namespace content
