// FieldFraming: keeps the whole field, both sides and their health bars, in
// the part of the screen nothing covers. Between the top HUD and whatever
// stands at the bottom (the buy and Fight row, a banner, the MREC shown in a
// fight) it picks the camera's field of view and lens shift every frame, so
// the framing follows the screen's shape, the ads and the HUD as they come
// and go, gliding from one to the next. The camera's place stays CamFollow's.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/object.h"

namespace eng {
class Camera;
}
class BattleEvent;

class FieldFraming : public eng::Component {
 public:
  // World points kept in view: the slots' corners on the ground and at the
  // height of the health bars (scene data).
  std::vector<glm::vec3> fieldPoints;
  // Share of the screen's height kept free above and below the field, and of
  // its width at the sides.
  float marginY = 0.015f;
  float marginX = 0.02f;
  // How fast the framing follows a change, per second.
  float glideRate = 5.f;
  // The grid's input: the framing holds still while a unit is held, so the
  // field does not move under the finger.
  const BattleEvent* input = nullptr;

  void LateUpdate() override;

  // The free band of the screen in pixels, origin bottom-left: [lo, hi].
  static glm::vec2 FreeBand();

 private:
  // Half-height tangent and vertical lens shift that fit the points in the band.
  bool Fit(const eng::Camera& cam, glm::vec2 band, float& tanHalf, float& shiftY) const;
  // Whether every point lies in the band through this lens.
  bool Inside(const eng::Camera& cam, glm::vec2 band, float tanHalf, float shiftY) const;

  bool placed_ = false;
  float tanHalf_ = 0, shiftY_ = 0;
};
