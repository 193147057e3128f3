// Desktop stand-ins of the attribution SDK and of the in-game and audio ad
// partners (see stand_in_ads.h).
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "platform/attribution_sdk.h"
#include "platform/audio_ads_sdk.h"
#include "platform/desktop/stand_in_ads.h"
#include "platform/in_game_ads_sdk.h"

namespace platform {

// Records every call in the analytics journal (sink "attribution"), beside the
// cloud events, so a dump shows both in the order sent.
class StandInAttribution : public AttributionSdk {
 public:
  void SendEvent(const std::string& name, std::optional<TextValues> values) override;
  void LogAdRevenue(const std::string& networkName, MediationNetwork mediation, double revenue,
                    const std::string& currency, const TextValues& extras) override;
};

class StandInInGameAds : public InGameAdsSdk {
 public:
  explicit StandInInGameAds(StandInAds& ads) : ads_(ads) {}
  void SetConsent(bool consent) override;
  void Init() override;
  void SetCamera(eng::Camera* camera) override;
  // Billboards carry an ad once the SDK runs and sees through a live camera.
  bool filled() const;
  bool consent() const { return consent_; }

 private:
  eng::Routine CFill(uint64_t serial);
  StandInAds& ads_;
  bool started_ = false;
  bool consent_ = false;
  eng::AliveToken camera_;
  bool filled_ = false;
  uint64_t serial_ = 0;
};

class StandInAudioAds : public AudioAdsSdk {
 public:
  explicit StandInAudioAds(StandInAds& ads) : ads_(ads) {}
  void SetConsent(bool consent) override;
  void Initialize(const std::string& appKey) override;
  void CreateAudioIconAd(const std::string& placementId) override;
  void SetIconPosition(const std::string& placementId, IconAnchor anchor, int x, int y) override;
  void SetIconSize(const std::string& placementId, int size) override;
  void SetIconVisible(const std::string& placementId, bool visible) override;
  void ShowAd(const std::string& placementId) override;
  AudioPlacementEvents* Placement(const std::string& placementId) override;

  // Icons on screen, for the drawn ads.
  void AppendBoxes(std::vector<AdBox>& out) const;
  bool consent() const { return consent_; }

  // Length of one audio spot.
  static constexpr double kSpotSeconds = 15;

 private:
  struct IconPlacement {
    AudioPlacementEvents events;
    IconAnchor anchor = IconAnchor::CenterLeft;
    int x = 0, y = 0, size = 50;
    bool available = false, playing = false, hidden = false;
    uint64_t serial = 0;
  };
  eng::Routine CLoad(std::string id, uint64_t serial);
  eng::Routine CPlay(std::string id, uint64_t serial);
  IconPlacement* Find(const std::string& id);

  StandInAds& ads_;
  bool started_ = false;
  bool consent_ = false;
  std::map<std::string, std::unique_ptr<IconPlacement>> placements_;
};

}  // namespace platform
