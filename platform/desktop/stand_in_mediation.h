// Desktop stand-in of the ad-mediation SDK (see stand_in_ads.h).
#pragma once
#include <set>
#include <string>

#include "platform/desktop/stand_in_ads.h"
#include "platform/mediation_sdk.h"

namespace platform {

class StandInMediation : public MediationSdk {
 public:
  explicit StandInMediation(StandInAds& ads) : ads_(ads) {}

  void SetConsent(bool consent) override;
  void SetMetaData(const std::string& key, const std::string& value) override;
  void ShouldTrackNetworkState(bool track) override;
  void Init(const std::string& appKey) override;
  void ValidateIntegration() override;
  void OnApplicationPause(bool paused) override;

  void LoadBanner(MediationBannerSize size, MediationBannerPosition position) override;
  // 50, or 90 on screens 728 units wide and more, as smart banners go.
  int BannerHeightDp() const override;
  void DisplayBanner() override;
  void HideBanner() override;
  // The viewer tapped the shown banner. The SDK's banner has no clicked
  // event for the game, so the click is only logged.
  void ClickBanner();

  void LoadInterstitial() override;
  bool IsInterstitialReady() const override { return interstitialReady_; }
  void ShowInterstitial() override;

  bool IsRewardedVideoAvailable() const override { return rewardedReady_; }
  void ShowRewardedVideo() override;

  // What the drawn ads and the dump read.
  bool started() const { return started_; }
  bool consent() const { return consent_; }
  bool bannerLoaded() const { return bannerLoaded_; }
  bool bannerShown() const { return bannerLoaded_ && bannerDisplayed_; }
  bool bannerTop() const { return bannerTop_; }

  // Interstitial on screen, in seconds; close control after the countdown.
  static constexpr double kInterstitialSeconds = 5;
  // Rewarded video length; closing before its end earns nothing.
  static constexpr double kRewardedSeconds = 6;

 private:
  eng::Routine CLoadInterstitial(uint64_t serial);
  eng::Routine CLoadRewarded(uint64_t serial, double delay);
  eng::Routine CLoadBanner(uint64_t serial);
  eng::Routine CLater(double seconds, std::function<void()> fn);
  void Impression(const char* adUnit);
  void StartRewardedLoad(double delay);

  StandInAds& ads_;
  bool started_ = false;
  bool consent_ = false;
  bool interstitialLoading_ = false, interstitialReady_ = false;
  bool rewardedLoading_ = false, rewardedReady_ = false;
  bool bannerLoading_ = false, bannerLoaded_ = false, bannerDisplayed_ = false;
  bool bannerTop_ = false, bannerImpression_ = false;
  uint64_t serial_ = 0, bannerSerial_ = 0;
};

}  // namespace platform
