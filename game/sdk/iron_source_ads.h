// IronSourceAds: the ads facade's back end. Interstitials, rewarded videos and
// the standard banner come from the mediation SDK (events on the main thread,
// passed on through AdsServices); the MREC and the app-open ad from the second
// network, whose callbacks arrive on its worker thread and are handed to the
// main thread bound to this adapter. Every paid impression is reported.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/sdk/i_advertisement.h"
#include "game/sdk/load_retry.h"
#include "platform/ad_network_sdk.h"
#include "platform/mediation_sdk.h"

enum class BannerPosition { Top = 0, Bottom = 1 };

// Where the MREC goes, in density-independent units from the top-left.
struct MRecPosition {
  float x = 0, y = 0, density = 1;
};
// Centred horizontally, its lower edge `bottomSpace` above the screen's
// bottom. A screen without a dpi is taken as 360 units wide.
MRecPosition ComputeMRecPosition(int widthPx, int heightPx, float dpi, int bottomSpace);
// The safe area's top and bottom edges in pixels from the top of the screen.
float SafeTopPx();
float SafeBottomPx();

class IronSourceAds : public IAdvertisement {
 public:
  // `routineOwner` runs the delayed reloads (the facade); without one a
  // failed load is retried on the next frame.
  explicit IronSourceAds(eng::Component* routineOwner = nullptr);
  ~IronSourceAds() override;

  bool UseBanner() const override { return _useBanner; }
  void Init() override;
  void InitBanner() override;
  void ShowBanner() override;
  void HideBanner() override;
  std::optional<eng::Rect> ShownBannerRect() const override;
  float BannerHeightPx() const override;
  void InitializeMRecAds() override;
  void ShowMRec() override;
  void HideMRec() override;
  std::optional<eng::Rect> ShownMRecRect() const override;
  void PlaceMRec(std::optional<eng::Rect> banner) override;
  void InitAOA() override;
  bool ShowAdAOAIfReady() override;
  void InitInterstitial() override;
  bool IsInterstitialReady() override;
  void LoadInterstitial() override;
  void ShowInterstitial() override;
  void InitRewardedVideo() override;
  bool IsRewardedVideoReady() override;
  void LoadRewardedVideo() override;
  void ShowRewardedVideo() override;
  void InitMeasureAdRevenue() override;
  void OnPause(bool pause) override;
  void OnDestroy() override;
  void ReloadForConsent() override;

  // MREC view.
  void CreateBannerView();
  void LoadMrecAd();
  void DestroyAd();
  // App-open ad.
  void LoadAppOpenAd();
  bool ShowAppOpenAd();

  BannerPosition position() const { return _position; }
  platform::BannerView* mrecView() const { return _bannerView.get(); }
  bool hasAppOpenAd() const { return appOpenAd != nullptr; }

  // Mediation impressions: the ad-revenue report.
  static void OnImpressionDataReadyEvent(const platform::ImpressionData& impression);

 private:
  void LoadBanner();
  void BannerOnAdLoadFailedEvent(const platform::MediationError& error);
  void SubscribeMrecEvents();
  void OnAppOpenLoaded(std::shared_ptr<platform::AppOpenAd> ad,
                       std::optional<platform::LoadAdError> error);
  // Runs `fn` on the main thread `seconds` later, while this adapter lives.
  void Later(double seconds, std::function<void()> fn);

  eng::Component* routineOwner_ = nullptr;
  LoadRetry bannerRetry_{"banner"};
  LoadRetry interstitialRetry_{"interstitial"};
  LoadRetry rewardedRetry_{"rewarded video"};
  LoadRetry mrecRetry_{"MREC"};
  LoadRetry appOpenRetry_{"app-open ad"};

  bool _useBanner = false;
  BannerPosition _position = BannerPosition::Top;
  bool bannerDisplayed_ = false;  // asked to display, not hidden since
  std::string _adUnitId_mrec;
  std::unique_ptr<platform::BannerView> _bannerView;
  // Where the MREC view was placed (pixels, top-left), whether an ad is in it
  // and whether it is shown.
  eng::Rect mrecRectPx_;
  // What the MREC was placed for: screen size, dpi and space kept below it.
  glm::vec4 mrecPlacedFor_{0};
  bool mrecLoaded_ = false;
  bool mrecShown_ = false;
  std::string _adUnitId;
  std::shared_ptr<platform::AppOpenAd> appOpenAd;

  // Mediation subscriptions that OnDestroy ends: {event, id}.
  struct Subscription {
    std::function<void()> unsubscribe;
  };
  std::vector<Subscription> subscriptions_;
  // Subscribes `handler` to a mediation event until OnDestroy.
  template <class Event, class Handler>
  void Keep(Event& event, Handler handler) {
    const int id = event.Subscribe(std::move(handler));
    subscriptions_.push_back({[&event, id] { event.Unsubscribe(id); }});
  }
  eng::AliveToken alive_ = std::make_shared<bool>(true);
};
