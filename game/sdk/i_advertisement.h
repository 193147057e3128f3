// IAdvertisement: the ads facade's view of an advertising back end.
#pragma once
#include <optional>

#include "engine/app/application.h"

class IAdvertisement {
 public:
  virtual ~IAdvertisement() = default;
  virtual bool UseBanner() const = 0;
  virtual void Init() = 0;
  virtual void InitBanner() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  // The standard banner's rectangle in screen pixels from the top-left while
  // it is on screen (or asked to be); nullopt otherwise.
  virtual std::optional<eng::Rect> ShownBannerRect() const { return std::nullopt; }
  // Its height in screen pixels once shown.
  virtual float BannerHeightPx() const { return 0; }
  virtual void InitializeMRecAds() = 0;
  virtual void ShowMRec() = 0;
  virtual void HideMRec() = 0;
  // The MREC's rectangle in screen pixels from the top-left while an ad in
  // it is shown; nullopt otherwise. Popups keep clear of it.
  virtual std::optional<eng::Rect> ShownMRecRect() const { return std::nullopt; }
  // Every frame: the MREC follows the screen's size and stands above the
  // bottom banner as shown (`banner`, pixels from the top-left), never on it.
  virtual void PlaceMRec(std::optional<eng::Rect> banner) { (void)banner; }
  virtual void InitAOA() = 0;
  // True when an app-open ad was put on screen (else a load started).
  virtual bool ShowAdAOAIfReady() = 0;
  virtual void InitInterstitial() = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void InitRewardedVideo() = 0;
  virtual bool IsRewardedVideoReady() = 0;
  virtual void LoadRewardedVideo() = 0;
  virtual void ShowRewardedVideo() = 0;
  virtual void InitMeasureAdRevenue() = 0;
  virtual void OnPause(bool pause) = 0;
  // The player's data-use answer changed: ads loaded with the old one are
  // requested again.
  virtual void ReloadForConsent() {}
  virtual void OnDestroy() = 0;
};
