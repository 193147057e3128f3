// BannerClearance: keeps a HUD part (the buy and Fight row, the tutorial's
// hands over it) above the banner at the bottom of the screen. A shown ad
// view takes the touches in its rectangle, so while a banner is up, owed or
// on its way the part stands above its band (its arrival moves nothing),
// and goes back down when it goes.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/object.h"

class BannerClearance : public eng::Component {
 public:
  void Awake() override;
  void LateUpdate() override;

 private:
  glm::vec2 basePosition_{0};
  float lift_ = 0;
};
