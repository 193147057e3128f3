// Tutorial: guides a new player through the first two levels and limits the
// buy buttons. Minimal for now: filled in when the tutorial lands.
#pragma once
#include "engine/core/object.h"

class Tutorial : public eng::Component {
 public:
  static inline Tutorial* instance = nullptr;

  // The stored step as read by the last CheckTutorial; enemy bites on allies
  // are softened while it is 1 or 2.
  int tutorialStep = 0;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  // Battle controller, after each level is prepared: filled in when the tutorial lands.
  void CheckTutorial() {}
};
