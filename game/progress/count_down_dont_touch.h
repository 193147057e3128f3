// CountDownDontTouch: the idle timer. When nobody has touched the screen for
// Ad_DelayBetweenFS seconds it asks the ads facade for an interstitial.
#pragma once
#include "engine/core/object.h"

class CountDownDontTouch : public eng::Component {
 public:
  // Seconds without a touch.
  float time = 0;

  // Every frame while active; idle with CountTimeDontTouchMode 0.
  void Update() override;
};
