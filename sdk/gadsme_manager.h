// GadsmeManager: the in-game ad partner. Minimal for now: filled in when the
// in-game ad partner lands.
#pragma once
#include "engine/core/object.h"

class GadsmeManager : public eng::Component {
 public:
  static inline GadsmeManager* instance = nullptr;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  // Battle controller at scene start: hands the main camera to the partner.
  // Filled in when the in-game ad partner lands.
  void SetCam() {}
};
