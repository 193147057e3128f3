// AdsManager: set-up and start, pacing, full-screen requests, the reward
// decision and the adapter's events.
#include "game/sdk/ads_manager.h"

#include <algorithm>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/ui/simple_animation.h"
#include "game/progress/global_config.h"
#include "game/progress/remote_config.h"
#include "game/progress/tutorial.h"
#include "game/sdk/ad_consent.h"
#include "game/sdk/ads_services.h"
#include "game/sdk/iron_source_ads.h"
#include "game/sdk/log_analytic.h"
#include "game/ui/ui_controller.h"
#include "platform/ad_network_sdk.h"

namespace {

// A tutorial step is on screen: its backdrop, a hand or a hint panel.
bool TutorialStepShown() {
  // No tutorial object counts as no step shown, so neither the interstitial nor the app-open test
  // is held back by it.
  const Tutorial* t = Tutorial::instance;
  if (!t) return false;
  for (const eng::GameObject* o :
       {t->blockBG, t->tutStep1, t->tutStep2, t->handStep1, t->handStep2})
    if (o && o->activeInHierarchy()) return true;
  return false;
}

// Unscaled seconds, used for the reward wait and the app-open limits. Interstitial pacing reads
// Time().time instead, so values of the two clocks must not be compared.
double Now() {
  return eng::Time().unscaledTime;
}

}  // namespace

AdsManager::AdsManager() = default;
// Defined here because the header only forward-declares platform::BannerView, and unique_ptr needs
// the complete type to delete it.
AdsManager::~AdsManager() = default;

// Start-up --------------------------------------------------------------------

void AdsManager::Awake() {
  Setup();
  PersistentSingleton<AdsManager>::Awake();
}

void AdsManager::Setup() {
  _ads = std::make_unique<IronSourceAds>(this);
  // The handler captures a bare this; the id is kept so that OnDestroy can unsubscribe it.
  loadedSubscription_ = RemoteConfigSDK::onLoaded.Subscribe([this] { Init(); });
}

void AdsManager::Init() {
  eng::StartRoutine(this, InitIRC());
}

eng::Routine AdsManager::InitIRC() {
  // The store registers during the loading scene; its consent step may still be open.
  while (!AdConsentAnswered()) co_await eng::next_frame();
  // The wait can last many frames, and OnDestroy resets the adapter, so it is tested again before
  // use.
  if (!_ads) co_return;
  _ads->Init();
  if (_ads->UseBanner()) {
    // Only mode 1 loads a collapsible banner at start. Any other value prepares the standard one,
    // which ShowBanner in turn shows only in mode 0.
    if (RemoteConfig::Get().CollapBannerMode == 1)
      LoadCollapBanner();
    else
      _ads->InitBanner();
  }
  _ads->InitializeMRecAds();
  _ads->InitAOA();
  _ads->InitInterstitial();
  _ads->InitRewardedVideo();
  InitEvents();
  _ads->InitMeasureAdRevenue();
  SetNextAdsTime(1);
  // Must be set before the two calls below: ShowBanner would only note the banner as owed again,
  // and UpdateMRec would return without acting.
  started_ = true;
  // Asked for while the facade waited for the answer.
  if (bannerOwed_) ShowBanner();
  // Owners may have asked for the MREC before the start; they were only listed then, and this
  // applies the list.
  UpdateMRec();
  if (RemoteConfig::Get().GoogleCMPMode == 1) {
    platform::AdNetworkSdk::Get().RequestConsentInfoUpdate(
        [alive = aliveToken(), this](std::optional<platform::FormError> error) {
          // The answer is handed to the main thread under the alive token. The error is captured
          // by value, so the message pointer refers to the posted copy and is good only during the
          // call; OnConsentInfoUpdated must not keep it.
          eng::PostToMain(
              alive, [this, error] { OnConsentInfoUpdated(error ? &error->message : nullptr); });
        });
  }
  co_await eng::next_frame();
}

void AdsManager::OnConsentInfoUpdated(const std::string* error) {
  // Null means the update succeeded; only then is the form step reached.
  if (error) {
    eng::LogError("ads", "consent information update failed: {}", *error);
    return;
  }
  platform::AdNetworkSdk::Get().LoadAndShowConsentFormIfRequired(
      [alive = aliveToken()](std::optional<platform::FormError> formError) {
        eng::PostToMain(alive, [formError] {
          if (formError) {
            eng::LogError("ads", "consent form failed: {}", formError->message);
            return;
          }
          auto& network = platform::AdNetworkSdk::Get();
          // Reached when the form step ended without an error, whether or not a form was needed.
          // The network is initialised from here only if the consent state allows requests.
          if (network.CanRequestAds()) network.Initialize([] {});
        });
      });
}

void AdsManager::InitEvents() {
  // Each slot holds one handler with a bare this, so setting them replaces earlier ones, and
  // OnDestroy has to empty them. The availability slot is left unset.
  AdsServices::OnInterstitialAdOpenEvent = [this] { OnInterstitialAdOpen(); };
  AdsServices::OnInterstitialAdCloseEvent = [this] { OnInterstitialAdClosed(); };
  AdsServices::OnInterstitialAdReadyEvent = [this] { OnInterstitialAdReady(); };
  AdsServices::OnRewardedAdOpenEvent = [this] { OnRewardedAdOpen(); };
  AdsServices::OnRewardedAdCloseEvent = [this] { OnRewardedAdClosed(); };
  AdsServices::OnRewardedAdReadyEvent = [this] { OnRewardedAdReady(); };
  AdsServices::OnRewardedAdLoadFailedEvent = [this] { OnRewardedAdLoadFailed(); };
  AdsServices::OnRewardedAdRewardedEvent = [this] { OnRewardedAdRewarded(); };
}

// Adapter events -------------------------------------------------------------------

void AdsManager::OnInterstitialAdOpen() {
  fullScreenOpen_ = true;
  LogAnalytic::LogInterstitialAdDisplayedEvent();
  LogAnalytic::LogAdOpenCustomEvent(InterstitialAdType);
}

void AdsManager::OnInterstitialAdClosed() {
  fullScreenOpen_ = false;
  lastFullScreenClose_ = Now();
  // For an interstitial the close itself counts as watched, so CCheckReward takes the OnReward
  // branch. This also pays out when an interstitial stood in for a rewarded video.
  _isFinishWatchAds = true;
  LogAnalytic::LogAdCompleteCustomEvent(InterstitialAdType);
  CheckReward(false);
  SetNextAdsTime(1);
}

void AdsManager::OnInterstitialAdReady() {
  LogAnalytic::LogInterstitialAdApiCalledEvent();
}

void AdsManager::OnRewardedAdOpen() {
  fullScreenOpen_ = true;
  LogAnalytic::LogRewardedAdDisplayedEvent();
  LogAnalytic::LogAdOpenCustomEvent(RewardedAdType);
}

void AdsManager::OnRewardedAdClosed() {
  fullScreenOpen_ = false;
  lastFullScreenClose_ = Now();
  // The reward event may not have come yet; the routine started here waits for it while the next
  // video is already loading.
  CheckReward(true);
  LoadRewardedAds();
  SetNextAdsTime(2);
}

void AdsManager::OnRewardedAdReady() {
  isCaching = false;
  LogAnalytic::LogRewardedAdApiCalledEvent();
}

void AdsManager::OnRewardedAdLoadFailed() {
  isCaching = false;
}

void AdsManager::OnRewardedAdRewarded() {
  // Only sets the flag. The caller's handler is run by CCheckReward after the close, so the reward
  // event may come before or shortly after it.
  _isFinishWatchAds = true;
  LogAnalytic::LogRewardedAdCompleteEvent();
  LogAnalytic::LogAdCompleteCustomEvent(RewardedAdType);
}

void AdsManager::LoadRewardedAds() {
  // Stays true until the ready or the load-failed event clears it.
  isCaching = true;
  if (_ads) _ads->LoadRewardedVideo();
}

void AdsManager::CheckReward(bool rewarded) {
  eng::StartRoutine(this, CCheckReward(rewarded));
}

eng::Routine AdsManager::CCheckReward(bool rewarded) {
  // Never inside the network's close event.
  co_await eng::next_frame();
  // Networks may report the reward a moment after the close: the decision
  // waits for it a little, or a watched video would count as not watched.
  const double until = Now() + kRewardGraceSeconds;
  while (rewarded && !_isFinishWatchAds && Now() < until) co_await eng::next_frame();
  // An interstitial gets here after one frame, a rewarded video once the flag is set or the grace
  // has run out. With a grace of 1 second and a wait begun at 50.0, a reward at 50.4 still leads
  // to OnReward, while none by 51.0 leads to OnFail.
  if (_isFinishWatchAds) {
    if (OnReward) OnReward();
    co_return;
  }
  if (rewarded) ShowRewardNeedsWholeVideo();
  if (OnFail) OnFail();
}

void AdsManager::ShowRewardNeedsWholeVideo() {
  eng::LogInfo("ads", "rewarded video closed before its end; no reward");
  if (UIController::instance && UIController::instance->animRewardNeedsWholeVideo) {
    auto* anim = UIController::instance->animRewardNeedsWholeVideo;
    anim->Stop();
    anim->Play();
  }
}

// Pacing and full-screen requests ------------------------------------------------------

void AdsManager::SetNextAdsTime(int opt) {
  const RemoteConfig& rc = RemoteConfig::Get();
  // Counter and clock restart together, so an ad let through by one of the rules also resets the
  // other.
  nextGameCount = 0;
  const float delay = opt == 0   ? rc.Ad_DelayBeforeFirstFS
                      : opt == 1 ? rc.Ad_DelayBetweenFS
                                 : rc.Ad_DelayBetweenRVAndFS;
  // With a delay of 30 set at time 100, the time rule passes once the clock is beyond 130.
  nextAdsTime = eng::Time().time + delay;
}

void AdsManager::RequestInterstitialAd(std::function<void()> onReward, std::function<void()> onFail,
                                       int level, LevelDifficulty difficulty,
                                       const std::string& where) {
  // Refused requests count too. With Ad_MaxGamesBetweenFS at 3, the third request passes even if
  // the clock has not run out. The counter is reset when an ad closes, not here, so a request that
  // passes but shows nothing leaves the next one free to pass.
  nextGameCount += 1;
  const bool timeOrCount =
      eng::Time().time > nextAdsTime || nextGameCount >= RemoteConfig::Get().Ad_MaxGamesBetweenFS;
  // The stored level is the gate and 0 blocks, as does a missing GlobalConfig. The level argument
  // serves only the analytics.
  const int storedLevel = GlobalConfig::instance ? GlobalConfig::instance->GetLv() : 0;
  if (timeOrCount && storedLevel >= 1 && TutorialStepShown()) {
    // The idle timer can fire over the tutorial's hand; the player must see it.
    eng::LogInfo("ads", "interstitial skipped: a tutorial step is shown");
    return;
  }
  // A request refused by these tests drops both callbacks without running them, so callers must
  // not depend on an answer.
  if (timeOrCount && storedLevel >= 1)
    ShowInterstitialAd(std::move(onReward), std::move(onFail), level, difficulty, where);
}

void AdsManager::ShowInterstitialAd(std::function<void()> onReward, std::function<void()> onFail,
                                    int level, LevelDifficulty difficulty,
                                    const std::string& where) {
  LogAnalytic::LogInterstitialAdCallEvent();
  _isFinishWatchAds = false;
  if (!_ads) return;
  if (!_ads->IsInterstitialReady()) {
    // This load serves a later request. The callbacks given now are not stored, and those of an
    // earlier ad stay as they were.
    _ads->LoadInterstitial();
    return;
  }
  // Stored before the show call, so they are in place whenever the adapter raises its close event.
  OnReward = std::move(onReward);
  OnFail = std::move(onFail);
  _ads->ShowInterstitial();
  LogAnalytic::LogAdShowMinorCustomEvent(InterstitialAdType, where);
  LogAnalytic::LogAdShowCustomEvent(InterstitialAdType, level, difficulty, where);
}

void AdsManager::ShowInterstitialAdCustom(std::function<void()> onReward,
                                          std::function<void()> onFail, int level,
                                          LevelDifficulty difficulty, const std::string& where) {
  ShowInterstitialAd(std::move(onReward), std::move(onFail), level, difficulty, where);
}

void AdsManager::ShowRewardedAd(std::function<void()> onReward, std::function<void()> onFail,
                                int level, LevelDifficulty difficulty, const std::string& where,
                                bool /*isRetry*/) {
  LogAnalytic::LogRewardedAdCallEvent();
  if (_ads && _ads->IsRewardedVideoReady()) {
    // Cleared before the show, or the flag left by the previous ad would earn this one a reward at
    // once.
    _isFinishWatchAds = false;
    OnReward = std::move(onReward);
    OnFail = std::move(onFail);
    _ads->ShowRewardedVideo();
    LogAnalytic::LogAdShowMinorCustomEvent(RewardedAdType, where);
    LogAnalytic::LogAdShowCustomEvent(RewardedAdType, level, difficulty, where);
    return;
  }
  if (_ads && _ads->IsInterstitialReady()) {
    ShowInterstitialAd(std::move(onReward), std::move(onFail), level, difficulty, where);
    return;
  }
  eng::LogInfo("ads", "no rewarded or interstitial ad ready");
  if (UIController::instance && UIController::instance->animAdsNotAvailable) {
    auto* anim = UIController::instance->animAdsNotAvailable;
    anim->Stop();
    anim->Play();
  }
}

bool AdsManager::IsInterstitialAdReady() {
  return _ads && _ads->IsInterstitialReady();
}

bool AdsManager::IsRewardedAdReady() {
  return _ads && _ads->IsRewardedVideoReady();
}

// Forwarding ------------------------------------------------------------------------------

void AdsManager::ShowBanner() {
  if (!started_) {
    // The play scene starts under the consent prompt on a fresh install.
    bannerOwed_ = true;
    return;
  }
  bannerOwed_ = false;
  // In the other modes the collapsible banner takes this place and is loaded through
  // LoadCollapBanner, so the call only settles the debt.
  if (_ads && _ads->UseBanner() && RemoteConfig::Get().CollapBannerMode == 0) _ads->ShowBanner();
}

void AdsManager::ShowBannerCustom() {
  ShowBanner();
}

void AdsManager::HideBanner() {
  // Hiding before the start cancels the owed banner; otherwise InitIRC would show it later.
  bannerOwed_ = false;
  if (_ads && _ads->UseBanner()) _ads->HideBanner();
}

void AdsManager::ShowMRec(eng::GameObject* owner) {
  if (!owner) return;
  for (const auto& o : mrecOwners_)
    if (o == owner) return;
  // The list does not keep owners alive: a destroyed one reads as null and is dropped by Update or
  // UpdateMRec.
  mrecOwners_.emplace_back(owner);
  UpdateMRec();
}

void AdsManager::HideMRec(eng::GameObject* owner) {
  std::erase_if(mrecOwners_, [owner](const eng::Ref<eng::GameObject>& o) { return o == owner; });
  UpdateMRec();
}

void AdsManager::Update() {
  if (mrecOwners_.empty()) return;
  const size_t before = mrecOwners_.size();
  // An owner destroyed or put away without letting go no longer holds it.
  std::erase_if(mrecOwners_,
                [](const eng::Ref<eng::GameObject>& o) { return !o || !o->activeInHierarchy(); });
  // The adapter is called only when the list shrank, not every frame.
  if (mrecOwners_.size() != before) UpdateMRec();
}

void AdsManager::UpdateMRec() {
  std::erase_if(mrecOwners_, [](const eng::Ref<eng::GameObject>& o) { return !o; });
  // Before the start the owners are just remembered; InitIRC calls this again.
  if (!_ads || !started_) return;
  if (mrecOwners_.empty())
    _ads->HideMRec();
  else
    _ads->ShowMRec();
}

std::optional<eng::Rect> AdsManager::ShownMRecRect() const {
  return _ads ? _ads->ShownMRecRect() : std::nullopt;
}

void AdsManager::LateUpdate() {
  // Goes first because it may replace the banner view and clear collapLoaded_; the MREC is then
  // placed against the banner as it stands after that.
  FollowScreenWidth();
  if (_ads) _ads->PlaceMRec(ShownBannerRect());
}

std::optional<eng::Rect> AdsManager::ShownBannerRect() const {
  if (_bannerView && collapLoaded_) {
    const float w = static_cast<float>(eng::Application::screenWidth());
    const float h = SafeBottomPx();  // anchored inside the safe area
    // Opened over the game it is taller: the HUD keeps clear of all of it.
    const int heightDp = std::max(collapHeightDp_, _bannerView->OpenedHeightDp());
    // Units to pixels: a 60-unit view opened to 300 at density 2 gives a band 600 pixels high, its
    // top 600 above the safe bottom edge.
    const float bannerH = static_cast<float>(heightDp) * eng::Application::density();
    return eng::Rect{0, h - bannerH, w, bannerH};
  }
  return _ads ? _ads->ShownBannerRect() : std::nullopt;
}

std::optional<eng::Rect> AdsManager::BannerBandRect() const {
  std::optional<eng::Rect> shown = ShownBannerRect();
  float heightPx = 0;
  if (RemoteConfig::Get().CollapBannerMode == 0) {
    if (bannerOwed_ && _ads) heightPx = _ads->BannerHeightPx();
  } else if (collapDeferred_ || collapLoading_) {
    auto& network = platform::AdNetworkSdk::Get();
    // An existing view keeps its own size, which can differ from the current window's during a
    // resize. Without one, this is the size CreateBannerView would ask for.
    const platform::AdSize size = _bannerView
                                      ? platform::AdSize{collapWidthDp_, collapHeightDp_}
                                      : network.AnchoredAdaptiveBannerSize(network.ScreenWidthDp());
    const int dp =
        collapOpens_ ? std::max(size.height, network.CollapsibleOpenedHeightDp(size)) : size.height;
    heightPx = static_cast<float>(dp) * eng::Application::density();
  }
  // The larger of the two wins. With 120 pixels shown and an opening ad of 600 on its way, the
  // band is 600; once no load is pending heightPx is 0 and the shown rectangle is returned.
  if (heightPx <= 0 || (shown && shown->height >= heightPx)) return shown;
  const float w = static_cast<float>(eng::Application::screenWidth());
  return eng::Rect{0, SafeBottomPx() - heightPx, w, heightPx};
}

void AdsManager::ShowAOA() {
  // Nothing is requested before the consent answer, and nothing covers it.
  if (!_ads || !started_) return;
  const double now = Now();
  // The first matching reason is the one logged. With the 5-second limit, an ad closed at 100
  // blocks a return at 103 but not at 105. The start values of -1e9 let the first show pass both
  // time limits.
  const char* why = fullScreenOpen_ ? "a full-screen ad is open"
                    : now - lastFullScreenClose_ < kAppOpenAfterFullScreenSeconds
                        ? "a full-screen ad just closed"
                    : now - lastAppOpenShow_ < kAppOpenCapSeconds ? "one was shown lately"
                    : TutorialStepShown()                         ? "a tutorial step is shown"
                                                                  : nullptr;
  if (why) {
    eng::LogInfo("ads", "app-open ad not shown: {}", why);
    return;
  }
  // The 30-second cap starts only when an ad was really shown, so a return with none ready does
  // not use it up.
  if (_ads->ShowAdAOAIfReady()) lastAppOpenShow_ = now;
}

void AdsManager::OnAdConsentChanged() {
  if (!_ads || !started_) return;
  // Loaded ads were asked for with the old answer.
  _ads->ReloadForConsent();
  // Without a view there is no collapsible ad to replace. An existing view is reused, with a
  // request built from the new answer.
  if (_bannerView) LoadCollapBanner();
}

void AdsManager::OnApplicationPause(bool paused) {
  if (_ads) _ads->OnPause(paused);
}

void AdsManager::OnDestroy() {
  // Unsubscribed first, so a later configuration load cannot call Init on a destroyed facade.
  RemoteConfigSDK::onLoaded.Unsubscribe(loadedSubscription_);
  if (_ads) _ads->OnDestroy();
  // From here on the null tests on _ads turn late calls into no-ops.
  _ads.reset();
  // The hub's handlers point at this facade.
  if (started_) AdsServices::Clear();
}
