// The audio-ad SDK: an icon ad that plays an audio spot. Its callbacks come
// from its worker thread.
#pragma once
#include <string>

#include "engine/core/event.h"

namespace platform {

enum class IconAnchor {
  TopLeft,
  TopCenter,
  TopRight,
  CenterLeft,
  Center,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};

enum class AudioPlacementType {
  AudioBannerAd,
  RewardedAudioBannerAd,
  AudioIconAd,
  RewardedAudioIconAd
};
const char* AudioPlacementTypeName(AudioPlacementType type);

struct AudioImpression {
  double payableAmount = 0;
  AudioPlacementType placementType = AudioPlacementType::AudioIconAd;
};

struct AudioAdData {
  std::string placementId;
};

// One placement's callbacks, raised on the SDK's worker thread.
struct AudioPlacementEvents {
  eng::Event<AudioImpression> onImpression;
  eng::Event<bool, AudioAdData> onAvailabilityChanged;
};

class AudioAdsSdk {
 public:
  virtual ~AudioAdsSdk() = default;
  // The player's data-use answer; without it only contextual ads are served.
  // Before Initialize, and again whenever it changes.
  virtual void SetConsent(bool consent) = 0;
  virtual void Initialize(const std::string& appKey) = 0;
  // Raised on the worker thread once Initialize succeeded.
  eng::Event<> onInitializationSuccess;

  virtual void CreateAudioIconAd(const std::string& placementId) = 0;
  // Offsets and size in the SDK's own units (density-independent).
  virtual void SetIconPosition(const std::string& placementId, IconAnchor anchor, int x, int y) = 0;
  virtual void SetIconSize(const std::string& placementId, int size) = 0;
  // Hides the icon without stopping its spot, e.g. while a popup is over it.
  virtual void SetIconVisible(const std::string& placementId, bool visible) = 0;
  virtual void ShowAd(const std::string& placementId) = 0;
  // Subscribe on the main thread; nullptr for an unknown placement.
  virtual AudioPlacementEvents* Placement(const std::string& placementId) = 0;

  static AudioAdsSdk& Get();
};

}  // namespace platform
