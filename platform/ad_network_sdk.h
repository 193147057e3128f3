// The second ad network: banner views (adaptive and medium-rectangle sizes),
// app-open ads, paid events and the consent service. Its callbacks arrive on
// the network's own worker thread, as on a phone: handlers hand their work to
// the main thread (eng::PostToMain) and touch nothing else there.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"

namespace platform {

// Sizes in density-independent units.
struct AdSize {
  int width = 0;
  int height = 0;
  static AdSize MediumRectangle() { return {300, 250}; }
};

enum class AdPosition { Top, Bottom, Custom };

struct AdRequest {
  // Extra request parameters, in the order added. "npa" = "1" asks for a
  // non-personalised ad (the player gave no consent).
  std::vector<std::pair<std::string, std::string>> extras;
};

// A paid event: value in millionths of the currency unit.
struct AdValue {
  int64_t valueMicros = 0;
  std::string currencyCode;
};

struct LoadAdError {
  std::string message;
  std::optional<std::string> responseInfo;
};

struct FormError {
  std::string message;
};

// One banner view. Created and driven on the main thread; its events are
// raised on the network's worker thread.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  virtual void SetPosition(AdPosition position) = 0;
  // Custom position: top-left corner in density-independent units.
  virtual void SetPosition(int x, int y) = 0;
  // Height of a collapsible banner while opened over the app, in
  // density-independent units; 0 while folded or for other banners. The
  // game keeps its controls clear of it.
  virtual int OpenedHeightDp() const = 0;
  // Text of the response information of the last load, if any.
  virtual std::optional<std::string> GetResponseInfo() const = 0;

  // Subscribe on the main thread before the first LoadAd.
  eng::Event<> OnBannerAdLoaded;
  eng::Event<LoadAdError> OnBannerAdLoadFailed;
  eng::Event<AdValue> OnAdPaid;
  eng::Event<> OnAdImpressionRecorded;
  eng::Event<> OnAdClicked;
  eng::Event<> OnAdFullScreenContentOpened;
  eng::Event<> OnAdFullScreenContentClosed;
};

// A loaded app-open ad. Events raised on the network's worker thread.
class AppOpenAd {
 public:
  virtual ~AppOpenAd() = default;
  virtual bool CanShowAd() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
  virtual std::optional<std::string> GetResponseInfo() const = 0;

  eng::Event<AdValue> OnAdPaid;
  eng::Event<> OnAdImpressionRecorded;
  eng::Event<> OnAdClicked;
  eng::Event<> OnAdFullScreenContentOpened;
  eng::Event<> OnAdFullScreenContentClosed;
  eng::Event<LoadAdError> OnAdFullScreenContentFailed;
};

// Completion of an app-open load: an ad, or none with an error.
using AppOpenAdLoadCallback =
    std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<LoadAdError> error)>;
using FormErrorCallback = std::function<void(std::optional<FormError> error)>;

class AdNetworkSdk {
 public:
  virtual ~AdNetworkSdk() = default;

  // Starts the SDK; `done` runs on the worker thread.
  virtual void Initialize(std::function<void()> done) = 0;
  // The anchored adaptive banner size for portrait at `widthDp`.
  virtual AdSize AnchoredAdaptiveBannerSize(int widthDp) const = 0;
  // How tall a collapsible banner of folded `size` opens over the app, in
  // density-independent units: the game makes room before it arrives.
  virtual int CollapsibleOpenedHeightDp(AdSize size) const = 0;
  // Screen width in density-independent units (full-width banners).
  virtual int ScreenWidthDp() const = 0;
  virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnit, AdSize size,
                                                       AdPosition position) = 0;
  // Custom position (x, y) in density-independent units from the top-left.
  virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnit, AdSize size,
                                                       int x, int y) = 0;
  virtual void LoadAppOpenAd(const std::string& adUnit, const AdRequest& request,
                             AppOpenAdLoadCallback done) = 0;

  // Consent service.
  virtual void RequestConsentInfoUpdate(FormErrorCallback done) = 0;
  virtual void LoadAndShowConsentFormIfRequired(FormErrorCallback done) = 0;
  virtual bool CanRequestAds() const = 0;

  // The game's network; a desktop stand-in unless one was installed.
  static AdNetworkSdk& Get();
};

}  // namespace platform
