// AdsManager: the one entry point through which the game asks for ads. It
// paces interstitials by time and by requests, shows rewarded ads (an
// interstitial stands in when none is ready), runs the collapsible banner and
// forwards banner, MREC and app-open requests to its adapter. Reached through
// PersistentSingleton<AdsManager>::Instance(), on the main thread only.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "game/sdk/i_advertisement.h"
#include "game/sdk/level_difficulty.h"
#include "game/sdk/persistent_singleton.h"

namespace platform {
class BannerView;
struct LoadAdError;
struct AdValue;
}  // namespace platform

class AdsManager : public PersistentSingleton<AdsManager> {
 public:
  static constexpr const char* kClassName = "AdsManager";
  static constexpr const char* BannerAdType = "banner";
  static constexpr const char* RewardedAdType = "rewarded_video";
  static constexpr const char* InterstitialAdType = "interstitial";

  AdsManager();
  ~AdsManager() override;

  // Creation hook: set-up, then the singleton's registration.
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  // The MREC follows the screen and the banner as shown.
  void LateUpdate() override;
  // Lets go of MREC requests whose owner is gone.
  void Update() override;

  // Battle controller at play-scene start; test screen.
  void ShowBanner();
  // Same as ShowBanner. Kept: the facade's public entry; nothing in the game calls it yet.
  void ShowBannerCustom();
  // Test screen.
  void HideBanner();
  // Popups opening / closing, Fight, result screen, every level preparation.
  // The MREC shows while at least one owner that asked for it is alive and
  // active and has not let go; asking twice with one owner counts once.
  void ShowMRec(eng::GameObject* owner);
  void HideMRec(eng::GameObject* owner);
  int mrecOwners() const { return static_cast<int>(mrecOwners_.size()); }
  // The shown MREC's rectangle in screen pixels from the top-left, if any.
  std::optional<eng::Rect> ShownMRecRect() const;
  // The shown banner's (standard or collapsible, folded) likewise.
  std::optional<eng::Rect> ShownBannerRect() const;
  // The bottom band the HUD keeps clear: the shown banner, or a banner owed
  // or on its way (opened, when it may open), so its arrival moves nothing.
  std::optional<eng::Rect> BannerBandRect() const;
  // A new collapsible view once the window's width held this long.
  static constexpr double kResizeSettleSeconds = 0.25;
  // The application returning to the foreground. Not before the consent
  // answer, not during a tutorial step, at most once per kAppOpenCapSeconds
  // and never within kAppOpenAfterFullScreenSeconds of another full-screen ad.
  void ShowAOA();
  static constexpr double kAppOpenCapSeconds = 30;
  static constexpr double kAppOpenAfterFullScreenSeconds = 5;
  // How long after a rewarded ad closed its reward may still arrive.
  static constexpr double kRewardGraceSeconds = 1;
  // Settings popup: the player's data-use answer changed; the second
  // network's ads are requested again with it.
  void OnAdConsentChanged();
  // Initialisation and every level preparation: a new collapsible banner ad.
  void LoadCollapBanner();
  void CreateBannerView();

  bool IsRewardedAdReady();
  // Kept: the facade's public entry; nothing in the game calls it yet.
  bool IsInterstitialAdReady();

  // Result screen, idle timer: counts one request; shows an interstitial when
  // the time rule or the request counter lets it through (never in level 1,
  // never over a tutorial step).
  void RequestInterstitialAd(std::function<void()> onReward, std::function<void()> onFail,
                             int level, LevelDifficulty difficulty, const std::string& where);
  // Shows an interstitial without the pacing test (loads one when none is ready).
  void ShowInterstitialAd(std::function<void()> onReward, std::function<void()> onFail, int level,
                          LevelDifficulty difficulty, const std::string& where);
  // Same as ShowInterstitialAd. Kept: the facade's public entry; nothing in the game calls it yet.
  void ShowInterstitialAdCustom(std::function<void()> onReward, std::function<void()> onFail,
                                int level, LevelDifficulty difficulty, const std::string& where);
  // Buy-by-ad buttons, claim x2, daily gift, test screen. onReward runs after
  // the ad closed if it was watched (a rewarded video's reward may come up
  // to kRewardGraceSeconds after the close), onFail otherwise.
  void ShowRewardedAd(std::function<void()> onReward, std::function<void()> onFail, int level,
                      LevelDifficulty difficulty, const std::string& where, bool isRetry);
  // 0: before the first, 1: between interstitials, other: after a rewarded ad.
  void SetNextAdsTime(int opt);

  // Whether the next collapsible ad may open over the game; the play scene
  // clears it while the tutorial's hand points at the bottom row.
  bool collapsibleMayOpen = true;

  // State read by the state dump, the drawn ads and tests.
  float nextAdsTime = 0;
  int nextGameCount = 0;
  bool isCaching = false;
  IAdvertisement* ads() const { return _ads.get(); }
  platform::BannerView* collapsibleBanner() const { return _bannerView.get(); }
  bool started() const { return started_; }

 private:
  void Setup();
  void Init();
  eng::Routine InitIRC();
  void OnConsentInfoUpdated(const std::string* error);
  void InitEvents();
  void OnInterstitialAdOpen();
  void OnInterstitialAdClosed();
  void OnInterstitialAdReady();
  void OnRewardedAdOpen();
  void OnRewardedAdClosed();
  void OnRewardedAdReady();
  void OnRewardedAdLoadFailed();
  void OnRewardedAdRewarded();
  // `rewarded`: the closed ad was a rewarded video (it earns only by its
  // reward event, and closing it early gets the player a word).
  void CheckReward(bool rewarded);
  eng::Routine CCheckReward(bool rewarded);
  void ShowRewardNeedsWholeVideo();
  void LoadRewardedAds();
  void OnBannerAdLoaded();
  void OnBannerAdLoadFailed(const platform::LoadAdError& error);
  eng::Routine CLoadCollapBannerAfterConsent();
  // `open`: the ad may open over the game.
  void LoadCollapBannerAd(bool open);
  // An adaptive view has one width: a resized window gets a new one.
  void FollowScreenWidth();

  std::unique_ptr<IAdvertisement> _ads;
  std::function<void()> OnReward;
  std::function<void()> OnFail;
  bool _isFinishWatchAds = false;
  std::unique_ptr<platform::BannerView> _bannerView;
  int loadedSubscription_ = 0;
  bool started_ = false;
  // A collapsible banner asked for before the consent answer, still owed.
  bool collapDeferred_ = false;
  // ShowBanner asked for before the start, still owed.
  bool bannerOwed_ = false;
  // Who asked for the MREC and has not let go.
  std::vector<eng::Ref<eng::GameObject>> mrecOwners_;
  void UpdateMRec();
  // Full-screen ads, for the app-open cap (unscaled seconds; negative: never).
  bool fullScreenOpen_ = false;
  double lastFullScreenClose_ = -1e9;
  double lastAppOpenShow_ = -1e9;
  // The collapsible view has an ad to show, and its height in units.
  bool collapLoaded_ = false;
  int collapHeightDp_ = 0;
  // A collapsible load in flight, whether it may open, the view's width.
  bool collapLoading_ = false;
  bool collapOpens_ = false;
  int collapWidthDp_ = 0;
  int collapViews_ = 0;  // views made so far
  // A new window width not yet followed, and since when.
  int pendingWidthDp_ = 0;
  double pendingSince_ = 0;
};
