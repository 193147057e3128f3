// CamFollow: the camera rig — frames the field for the screen shape, resets
// for every level and glides up when the fight starts.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/object.h"

class CamFollow : public eng::Component {
 public:
  eng::Transform* ground = nullptr;  // point of the field the framing is measured from
  float ratioDefault = 1.7777778f;   // height / width the scene is framed for
  glm::vec3 originPos{0.f};

  // When created: frame for the current screen, remember the position.
  void Awake() override;
  // Pushes the camera back along the ground line on screens taller than ratioDefault.
  void UpdateCamPosByScreenRatio();
  void UpdateCamPosByScreenRatio(int screenWidth, int screenHeight);
  // BattleManager::Prepare: back to the framed position.
  void ResetPos();
  // BattleManager::ActiveBattle: 2 units up along the camera's up over 1 s.
  void StartGame();
};
