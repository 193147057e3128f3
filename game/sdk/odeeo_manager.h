// OdeeoManager: starts the audio-ad partner, places its icon ad at the left
// edge, shows it whenever one is available and reports each impression.
#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "platform/audio_ads_sdk.h"

class OdeeoManager : public eng::Component {
 public:
  static inline OdeeoManager* instance = nullptr;

  // Set on the scene object.
  std::string app_key;
  std::string icon_placement_id;
  // True once the icon's placement exists (the HUD then tells it where to go).
  bool iconCreated = false;

  void Awake() override { instance = this; }
  void Start() override;
  void OnDestroy() override;

  void OnInitializationSuccess();
  void OnAvailabilityChanged(bool available, const platform::AudioAdData& adData);
  void ShowIconAd();
  void AdOnImpression(const platform::AudioImpression& impression);

 private:
  // Starts the partner once the consent prompt is answered.
  eng::Routine CStart();
  int initSubscription_ = 0;
};
