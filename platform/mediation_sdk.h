// The ad-mediation SDK: consent, meta data, the standard banner,
// interstitials, rewarded videos and impression data. It delivers its events
// on the main thread, from its own dispatcher, never inside the call that
// caused them.
#pragma once
#include <optional>
#include <string>

#include "engine/core/event.h"

namespace platform {

enum class MediationBannerSize { Smart };
enum class MediationBannerPosition { Top, Bottom };

struct MediationError {
  int code = 0;
  std::string description;
};

// One paid impression; revenue in US dollars when the network reports one.
struct ImpressionData {
  std::string adNetwork;
  std::string instanceName;
  std::string adUnit;
  std::optional<double> revenue;
};

class MediationSdk {
 public:
  virtual ~MediationSdk() = default;

  virtual void SetConsent(bool consent) = 0;
  virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
  virtual void ShouldTrackNetworkState(bool track) = 0;
  virtual void Init(const std::string& appKey) = 0;
  virtual void ValidateIntegration() = 0;
  virtual void OnApplicationPause(bool paused) = 0;

  virtual void LoadBanner(MediationBannerSize size, MediationBannerPosition position) = 0;
  // Height of the smart banner on this screen, in density-independent units.
  virtual int BannerHeightDp() const = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;

  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial() = 0;

  // Rewarded videos load by themselves once the SDK runs.
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo() = 0;

  eng::Event<MediationError> onBannerAdLoadFailed;

  eng::Event<> onInterstitialAdOpened;
  eng::Event<MediationError> onInterstitialAdLoadFailed;
  eng::Event<MediationError> onInterstitialAdShowFailed;
  eng::Event<> onInterstitialAdClosed;
  eng::Event<> onInterstitialAdReady;

  eng::Event<> onRewardedVideoAdOpened;
  eng::Event<> onRewardedVideoAdClosed;
  eng::Event<> onRewardedVideoAdReady;
  eng::Event<MediationError> onRewardedVideoAdLoadFailed;
  eng::Event<> onRewardedVideoAdRewarded;
  eng::Event<bool> onRewardedVideoAvailabilityChanged;

  eng::Event<ImpressionData> onImpressionDataReady;

  // The game's mediation SDK; the desktop stand-in unless a build brings its own.
  static MediationSdk& Get();
};

}  // namespace platform
