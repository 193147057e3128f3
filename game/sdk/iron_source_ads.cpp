// IronSourceAds, mediation half: start-up, banner, interstitials, rewarded
// videos, impression revenue, pause and destruction.
#include "game/sdk/iron_source_ads.h"

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "game/progress/remote_config.h"
#include "game/sdk/ad_consent.h"
#include "game/sdk/ad_revenue.h"
#include "game/sdk/ads_services.h"

namespace {

platform::MediationSdk& Sdk() {
  return platform::MediationSdk::Get();
}

}  // namespace

IronSourceAds::IronSourceAds(eng::Component* routineOwner) : routineOwner_(routineOwner) {}

namespace {
// The parameters are taken by value because they must live in the routine across the wait, when
// the caller's own copies are gone. The token is shared with the adapter and can still be read
// after the adapter's death, so fn, which may capture the adapter, is skipped then.
eng::Routine CLater(double seconds, eng::AliveToken alive, std::function<void()> fn) {
  co_await eng::realtime_seconds(seconds);
  if (*alive) fn();
}
}  // namespace

// Without an owner the delay is ignored and fn is simply posted. The alive token guards both
// paths.
void IronSourceAds::Later(double seconds, std::function<void()> fn) {
  if (routineOwner_)
    eng::StartRoutine(routineOwner_, CLater(seconds, alive_, std::move(fn)));
  else
    eng::PostToMain(alive_, std::move(fn));
}

IronSourceAds::~IronSourceAds() {
  // Callbacks still on their way to the main thread are dropped.
  *alive_ = false;
  // Inside a destructor this virtual call runs this class's own version. After an earlier
  // OnDestroy it finds an empty list and does nothing.
  OnDestroy();
}

// Must run before InitBanner: until then the position is still Top, UseBanner answers false and
// ShownBannerRect gives nullopt.
void IronSourceAds::Init() {
  _useBanner = true;
  _position = BannerPosition::Bottom;
  auto& sdk = Sdk();
  // The player's answer to the data prompt: a "no" starts it without consent.
  sdk.SetConsent(AdConsentGiven());
  sdk.SetMetaData("is_child_directed", "false");
  sdk.ShouldTrackNetworkState(true);
  sdk.Init(RemoteConfig::Get().IRC_ADR);
  sdk.ValidateIntegration();
  sdk.ShouldTrackNetworkState(true);
}

// Banner ------------------------------------------------------------------------

void IronSourceAds::InitBanner() {
  LoadBanner();
  Keep(Sdk().onBannerAdLoadFailed,
       [this](platform::MediationError e) { BannerOnAdLoadFailedEvent(e); });
}

void IronSourceAds::LoadBanner() {
  Sdk().LoadBanner(platform::MediationBannerSize::Smart,
                   _position == BannerPosition::Bottom ? platform::MediationBannerPosition::Bottom
                                                       : platform::MediationBannerPosition::Top);
}

// A retry that fails comes back through here, so the chain goes on, with the pause set by the
// retry counter, until a load brings no failure.
void IronSourceAds::BannerOnAdLoadFailedEvent(const platform::MediationError& error) {
  Later(bannerRetry_.Failed(error.description), [this] { LoadBanner(); });
}

void IronSourceAds::ShowBanner() {
  bannerDisplayed_ = true;
  Sdk().DisplayBanner();
}

void IronSourceAds::HideBanner() {
  bannerDisplayed_ = false;
  Sdk().HideBanner();
}

float IronSourceAds::BannerHeightPx() const {
  // The SDK answers in density-independent units: 50 units at density 3 make 150 pixels.
  return static_cast<float>(Sdk().BannerHeightDp()) * eng::Application::density();
}

std::optional<eng::Rect> IronSourceAds::ShownBannerRect() const {
  // The SDK tells the game nothing of a load but its failures: the banner's
  // place is kept from the display request on, as a phone's layout does.
  if (!_useBanner || !bannerDisplayed_) return std::nullopt;
  const float w = static_cast<float>(eng::Application::screenWidth());
  // With the safe area ending at pixel 2300 and a banner 150 pixels high, a bottom banner gets y =
  // 2150; a top one starts at SafeTopPx.
  const float bannerH = BannerHeightPx();
  // Anchored inside the safe area, as the SDKs place it.
  return eng::Rect{0, _position == BannerPosition::Bottom ? SafeBottomPx() - bannerH : SafeTopPx(),
                   w, bannerH};
}

// Interstitials -------------------------------------------------------------------

void IronSourceAds::InitInterstitial() {
  auto& sdk = Sdk();
  Keep(sdk.onInterstitialAdOpened, [] {
    eng::LogInfo("ads", "[IronSource] OnInterstitialAdOpenEvent");
    AdsServices::Raise(AdsServices::OnInterstitialAdOpenEvent);
  });
  // A failed load waits before the next try, since an immediate one could fail and call back in a
  // tight loop.
  Keep(sdk.onInterstitialAdLoadFailed, [this](platform::MediationError e) {
    eng::LogDebug("ads", "[IronSource] OnInterstitialAdLoadFailedEvent");
    Later(interstitialRetry_.Failed(e.description), [this] { LoadInterstitial(); });
  });
  Keep(sdk.onInterstitialAdShowFailed, [this](platform::MediationError) {
    eng::LogInfo("ads", "[IronSource] OnInterstitialAdShowFailedEvent");
    // A failed show is not a failed load: it leaves the retry count alone and asks for a new ad
    // without a pause.
    LoadInterstitial();
  });
  Keep(sdk.onInterstitialAdClosed, [this] {
    eng::LogInfo("ads", "[IronSource] OnInterstitialAdCloseEvent");
    // Requested before the close event is raised, so listeners run with the next load already
    // asked for.
    LoadInterstitial();
    AdsServices::Raise(AdsServices::OnInterstitialAdCloseEvent);
  });
  Keep(sdk.onInterstitialAdReady, [this] {
    eng::LogInfo("ads", "[IronSource] OnInterstitialAdReadyEvent");
    // Clears the count, so the next failure starts again from the shortest delay.
    interstitialRetry_.Loaded();
    AdsServices::Raise(AdsServices::OnInterstitialAdReadyEvent);
  });
  // Comes last so that the handlers above are in place before the first load can report its
  // outcome.
  sdk.LoadInterstitial();
}

bool IronSourceAds::IsInterstitialReady() {
  return Sdk().IsInterstitialReady();
}

void IronSourceAds::LoadInterstitial() {
  Sdk().LoadInterstitial();
}

void IronSourceAds::ShowInterstitial() {
  Sdk().ShowInterstitial();
}

// Rewarded videos -------------------------------------------------------------------

void IronSourceAds::InitRewardedVideo() {
  auto& sdk = Sdk();
  Keep(sdk.onRewardedVideoAdOpened, [] {
    eng::LogInfo("ads", "[IronSource] OnRewardedAdOpenEvent");
    AdsServices::Raise(AdsServices::OnRewardedAdOpenEvent);
  });
  // Unlike the interstitial's close handler, this one asks for no new ad, because the SDK loads
  // rewarded videos by itself.
  Keep(sdk.onRewardedVideoAdClosed, [] {
    eng::LogInfo("ads", "[IronSource] OnRewardedAdCloseEvent");
    AdsServices::Raise(AdsServices::OnRewardedAdCloseEvent);
  });
  Keep(sdk.onRewardedVideoAdReady, [this] {
    eng::LogInfo("ads", "[IronSource] OnRewardedAdReadyEvent");
    rewardedRetry_.Loaded();
    AdsServices::Raise(AdsServices::OnRewardedAdReadyEvent);
  });
  Keep(sdk.onRewardedVideoAdLoadFailed, [this](platform::MediationError e) {
    // The SDK retries by itself; only the log is paced here.
    eng::LogDebug("ads", "[IronSource] OnRewardedAdLoadFailedEvent");
    rewardedRetry_.Failed(e.description);
    AdsServices::Raise(AdsServices::OnRewardedAdLoadFailedEvent);
  });
  // The reward arrives as an event of its own, apart from the close. Both are passed on as they
  // come, so listeners must not read a close as a reward.
  Keep(sdk.onRewardedVideoAdRewarded, [] {
    eng::LogInfo("ads", "[IronSource] OnRewardedAdRewardedEvent");
    AdsServices::Raise(AdsServices::OnRewardedAdRewardedEvent);
  });
  Keep(sdk.onRewardedVideoAvailabilityChanged, [](bool) {
    eng::LogInfo("ads", "[IronSource] OnRewardedAdAvailabilityChangedEvent");
    if (AdsServices::OnRewardedAdAvailabilityChangedEvent)
      AdsServices::OnRewardedAdAvailabilityChangedEvent(true);
  });
}

bool IronSourceAds::IsRewardedVideoReady() {
  return Sdk().IsRewardedVideoAvailable();
}

// Sends no request; it exists to satisfy the interface, so callers can treat both full-screen
// formats alike.
void IronSourceAds::LoadRewardedVideo() {
  eng::LogInfo("ads", "[IronSource] RewardedAd automatically load");
}

void IronSourceAds::ShowRewardedVideo() {
  Sdk().ShowRewardedVideo();
}

// Revenue, pause, destruction -----------------------------------------------------------

void IronSourceAds::InitMeasureAdRevenue() {
  // The handler is static and touches nothing of the adapter, so it is not put in the list that
  // OnDestroy ends.
  Sdk().onImpressionDataReady.Subscribe(&IronSourceAds::OnImpressionDataReadyEvent);
}

void IronSourceAds::OnImpressionDataReadyEvent(const platform::ImpressionData& impression) {
  ad_revenue::ReportImpression(impression);
}

void IronSourceAds::OnPause(bool pause) {
  Sdk().OnApplicationPause(pause);
}

// The handlers in this list may capture the adapter, so they must be ended before it goes away.
// Delayed reloads and callbacks already handed to the main thread are not stopped here; the alive
// token stops those on destruction.
void IronSourceAds::OnDestroy() {
  for (auto& s : subscriptions_) s.unsubscribe();
  subscriptions_.clear();
}
