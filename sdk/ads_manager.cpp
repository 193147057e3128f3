// AdsManager: interim bodies until the adapter and stand-in networks land.
#include "sdk/ads_manager.h"

#include "engine/core/log.h"
#include "platform/ad_network_sdk.h"

// Answers the game's ad calls without contacting a network: banner calls do nothing, both
// readiness checks say no, and a rewarded request pays at once.
AdsManager::AdsManager() = default;
AdsManager::~AdsManager() = default;

void AdsManager::Awake() {
  // Runs ahead of the base Awake, so setup code cannot count on anything that call does.
  Setup();
  PersistentSingleton<AdsManager>::Awake();
}
void AdsManager::OnDestroy() {}
void AdsManager::OnApplicationPause(bool) {}
void AdsManager::Setup() {}
void AdsManager::ShowBanner() {}
void AdsManager::ShowBannerCustom() {
  ShowBanner();
}
void AdsManager::HideBanner() {}
void AdsManager::ShowMRec() {}
void AdsManager::HideMRec() {}
void AdsManager::ShowAOA() {}
void AdsManager::LoadCollapBanner() {}
void AdsManager::CreateBannerView() {}
bool AdsManager::IsInterstitialAdReady() {
  return false;
}
bool AdsManager::IsRewardedAdReady() {
  return false;
}
void AdsManager::RequestInterstitialAd(std::function<void()>, std::function<void()>, int level,
                                       LevelDifficulty, const std::string& where) {
  // Counts requests, not ads shown; both callbacks are dropped without being run.
  ++nextGameCount;
  eng::LogInfo("Ads: interstitial request (level {}, where '{}')", level, where);
}
void AdsManager::ShowInterstitialAd(std::function<void()>, std::function<void()>, int,
                                    LevelDifficulty, const std::string&) {}
void AdsManager::ShowInterstitialAdCustom(std::function<void()> onReward,
                                          std::function<void()> onFail, int level,
                                          LevelDifficulty difficulty, const std::string& where) {
  // Ownership of both callbacks passes on here; the empty body above runs neither.
  ShowInterstitialAd(std::move(onReward), std::move(onFail), level, difficulty, where);
}
void AdsManager::ShowRewardedAd(std::function<void()> onReward, std::function<void()>, int level,
                                LevelDifficulty, const std::string& where, bool) {
  eng::LogInfo("Ads: rewarded ad (level {}, where '{}'), interim facade pays at once", level,
               where);
  // Runs inside this call, before the caller gets control back, and regardless of
  // IsRewardedAdReady, which returns false. An empty callback is skipped, and the failure callback
  // is never used.
  if (onReward) onReward();
}
void AdsManager::SetNextAdsTime(int) {}
