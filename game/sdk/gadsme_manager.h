// GadsmeManager: starts the in-game advertising partner, hands it the play
// scene's camera and reports the revenue of each impression.
#pragma once
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "platform/in_game_ads_sdk.h"

class GadsmeManager : public eng::Component {
 public:
  static inline GadsmeManager* instance = nullptr;

  void Awake() override { instance = this; }
  void Start() override;
  void OnDestroy() override;
  // Battle controller when the play scene starts: the main camera to the partner.
  void SetCam();
  void OnImpression(const platform::InGameImpression& impression);

 private:
  // Starts the partner once the consent prompt is answered.
  eng::Routine CStart();
  int subscription_ = 0;
};
