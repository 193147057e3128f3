// Desktop stand-in of the ad-mediation SDK: loads take the configured time,
// full-screen ads go through StandInAds, events come on the main thread.
#include "platform/desktop/stand_in_mediation.h"

#include "engine/core/log.h"
#include "engine/core/main_thread.h"

namespace platform {

namespace {
// The SDK retries a rewarded load that found no fill after this long.
constexpr double kRewardedRetrySeconds = 5;
const char* kNetwork = "StandInNetwork";
}  // namespace

void StandInMediation::SetConsent(bool consent) {
  // A change is logged only once started; an answer given earlier shows up in the start line that
  // Init logs.
  if (started_ && consent != consent_)
    eng::LogInfo("mediation", "{}", consent ? "user consent given" : "no user consent");
  consent_ = consent;
}

void StandInMediation::SetMetaData(const std::string& key, const std::string& value) {
  eng::LogDebug("mediation", "meta data {} = {}", key, value);
}

void StandInMediation::ShouldTrackNetworkState(bool) {}

void StandInMediation::Init(const std::string& appKey) {
  ENG_ASSERT_MAIN_THREAD();
  if (started_) {
    eng::LogWarning("mediation", "already started; second start ignored");
    return;
  }
  started_ = true;
  eng::LogInfo("mediation", "started with app key {}{}", Masked(appKey),
               consent_ ? "" : " (no user consent)");
  // Rewarded ads have no load call of their own, so the first load starts here. Later ones follow
  // from a close or a failed load.
  StartRewardedLoad(ads_.config().loadSeconds);
}

void StandInMediation::ValidateIntegration() {
  eng::LogInfo("mediation", "integration of the desktop stand-in network is valid");
}

void StandInMediation::OnApplicationPause(bool paused) {
  eng::LogDebug("mediation", "application {}", paused ? "paused" : "resumed");
}

// Puts an event off to a later frame, so a caller never gets it raised inside its own call. With 0
// seconds it runs on the next frame. `fn` is taken by value, so it lives in the routine until
// called.
eng::Routine StandInMediation::CLater(double seconds, std::function<void()> fn) {
  if (seconds > 0)
    co_await eng::realtime_seconds(seconds);
  else
    co_await eng::next_frame();
  fn();
}

// Banner ----------------------------------------------------------------------

void StandInMediation::LoadBanner(MediationBannerSize, MediationBannerPosition position) {
  ENG_ASSERT_MAIN_THREAD();
  // Kept even when the load fails for lack of a start.
  bannerTop_ = position == MediationBannerPosition::Top;
  if (!started_) {
    StandInAds::Start(CLater(0, [this] {
      onBannerAdLoadFailed.Raise({510, "banner load before the SDK was started"});
    }));
    return;
  }
  // The old banner goes at once, as bannerShown() needs bannerLoaded_. bannerDisplayed_ stays as
  // it was, so a reload under a displayed banner appears without another DisplayBanner().
  bannerLoading_ = true;
  bannerLoaded_ = false;
  bannerImpression_ = false;
  StandInAds::Start(CLoadBanner(++bannerSerial_));
}

eng::Routine StandInMediation::CLoadBanner(uint64_t serial) {
  co_await eng::realtime_seconds(ads_.config().loadSeconds);
  // A newer load has taken over: after two quick calls the first routine holds 1, finds
  // bannerSerial_ at 2 and ends without an event.
  if (serial != bannerSerial_ || !bannerLoading_) co_return;
  bannerLoading_ = false;
  if (!ads_.config().fill.banner) {
    onBannerAdLoadFailed.Raise({509, "No ads to show"});
    co_return;
  }
  bannerLoaded_ = true;
  // The banner was displayed before its load ended, so the impression counts now. Otherwise
  // DisplayBanner() counts it.
  if (bannerShown()) Impression("banner");
}

int StandInMediation::BannerHeightDp() const {
  return StandInAds::ScreenWidthDp() >= 728 ? 90 : 50;
}

void StandInMediation::ClickBanner() {
  if (bannerShown()) eng::LogInfo("mediation", "banner clicked");
}

void StandInMediation::DisplayBanner() {
  bannerDisplayed_ = true;
  // One impression per loaded ad: hiding and displaying again adds none. The flag is set before
  // the event is queued, so a second call in the same frame queues nothing.
  if (bannerShown() && !bannerImpression_) {
    bannerImpression_ = true;
    StandInAds::Start(CLater(0, [this] { Impression("banner"); }));
  }
}

void StandInMediation::HideBanner() {
  bannerDisplayed_ = false;
}

void StandInMediation::Impression(const char* adUnit) {
  // Covers the call from CLoadBanner, which does not set the flag itself.
  if (std::string(adUnit) == "banner") bannerImpression_ = true;
  ImpressionData data{kNetwork, std::string("StandIn ") + adUnit, adUnit, ads_.config().revenue};
  onImpressionDataReady.Raise(data);
}

// Interstitial ------------------------------------------------------------------

void StandInMediation::LoadInterstitial() {
  ENG_ASSERT_MAIN_THREAD();
  // A repeated load is dropped without an event while one is running or an ad is waiting.
  if (interstitialLoading_ || interstitialReady_) return;
  if (!started_) {
    StandInAds::Start(CLater(0, [this] {
      onInterstitialAdLoadFailed.Raise({510, "interstitial load before the SDK was started"});
    }));
    return;
  }
  interstitialLoading_ = true;
  StandInAds::Start(CLoadInterstitial(++serial_));
}

eng::Routine StandInMediation::CLoadInterstitial(uint64_t) {
  co_await eng::realtime_seconds(ads_.config().loadSeconds);
  // Cleared before any event, so a handler of the failure can call LoadInterstitial() again
  // straight away.
  interstitialLoading_ = false;
  if (!ads_.config().fill.interstitial) {
    onInterstitialAdLoadFailed.Raise({509, "No ads to show"});
    co_return;
  }
  interstitialReady_ = true;
  onInterstitialAdReady.Raise();
}

void StandInMediation::ShowInterstitial() {
  ENG_ASSERT_MAIN_THREAD();
  // An ad that is ready stays ready when another full-screen ad blocks it, so the show can be
  // tried again later.
  if (!interstitialReady_ || ads_.showing() != FullScreenKind::None) {
    StandInAds::Start(CLater(0, [this] {
      onInterstitialAdShowFailed.Raise({520, "no interstitial ready to show"});
    }));
    return;
  }
  // The ad is spent. Unlike rewarded video, the next interstitial loads only when
  // LoadInterstitial() is called.
  interstitialReady_ = false;
  StandInAds::Start(CLater(0, [this] {
    onInterstitialAdOpened.Raise();
    Impression("interstitial");
  }));
  ads_.BeginFullScreen(FullScreenKind::Interstitial, kInterstitialSeconds, false, nullptr,
                       [this](bool) { onInterstitialAdClosed.Raise(); });
}

// Rewarded ----------------------------------------------------------------------

void StandInMediation::StartRewardedLoad(double delay) {
  if (rewardedLoading_ || rewardedReady_) return;
  rewardedLoading_ = true;
  StandInAds::Start(CLoadRewarded(++serial_, delay));
}

eng::Routine StandInMediation::CLoadRewarded(uint64_t, double delay) {
  co_await eng::realtime_seconds(delay);
  // Must be cleared before the retry below, since StartRewardedLoad() returns at once while a load
  // is marked as running.
  rewardedLoading_ = false;
  if (!ads_.config().fill.rewarded) {
    onRewardedVideoAdLoadFailed.Raise({509, "No ads to show"});
    // Retries go on until there is a fill. With loadSeconds at 1 and no fill, failures come about
    // 1, 6 and 11 seconds after the start.
    StartRewardedLoad(kRewardedRetrySeconds);
    co_return;
  }
  rewardedReady_ = true;
  onRewardedVideoAdReady.Raise();
  onRewardedVideoAvailabilityChanged.Raise(true);
}

void StandInMediation::ShowRewardedVideo() {
  ENG_ASSERT_MAIN_THREAD();
  if (!rewardedReady_ || ads_.showing() != FullScreenKind::None) {
    eng::LogWarning("mediation", "no rewarded video ready to show");
    return;
  }
  rewardedReady_ = false;
  StandInAds::Start(CLater(0, [this] {
    onRewardedVideoAdOpened.Raise();
    Impression("rewarded_video");
  }));
  // Copied at show time, so a config change while the video plays does not alter when its reward
  // comes.
  const RewardTiming timing = ads_.config().rewardTiming;
  auto onWatched = [this, timing] {
    if (timing == RewardTiming::BeforeClose) onRewardedVideoAdRewarded.Raise();
  };
  // Closed early, `watched` is false: the closed event is raised, no reward follows, and the next
  // load still starts.
  auto onClosed = [this, timing](bool watched) {
    onRewardedVideoAdClosed.Raise();
    if (watched && timing == RewardTiming::WithClose) onRewardedVideoAdRewarded.Raise();
    // A moment after the close, as some networks report it; or past any wait.
    if (watched && (timing == RewardTiming::Late || timing == RewardTiming::AfterGrace))
      StandInAds::Start(CLater(timing == RewardTiming::Late ? 0.25 : 2.0,
                               [this] { onRewardedVideoAdRewarded.Raise(); }));
    // The reload waits from the close, so with AfterGrace and loadSeconds below 2 the next video
    // can be ready before this one's reward arrives.
    StartRewardedLoad(ads_.config().loadSeconds);
  };
  ads_.BeginFullScreen(FullScreenKind::Rewarded, kRewardedSeconds, true, onWatched, onClosed);
}

}  // namespace platform
