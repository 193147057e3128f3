// AdsManager: the collapsible banner of the second network. Its callbacks
// come from the network's worker thread and are handed to the main thread.

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "game/progress/remote_config.h"
#include "game/sdk/ad_consent.h"
#include "game/sdk/ad_revenue.h"
#include "game/sdk/ads_manager.h"
#include "game/sdk/collapsible_request_id.h"
#include "game/sdk/iron_source_ads.h"
#include "platform/ad_network_sdk.h"

void AdsManager::CreateBannerView() {
  eng::LogInfo("ads", "CollapsibleBanner > CreateBannerView");
  if (_bannerView) {
    _bannerView->Destroy();
    _bannerView.reset();
  }
  auto& network = platform::AdNetworkSdk::Get();
  const platform::AdSize size = network.AnchoredAdaptiveBannerSize(network.ScreenWidthDp());
  _bannerView = network.CreateBannerView(RemoteConfig::Get().IdCollapBannerADR, size,
                                         platform::AdPosition::Bottom);
  collapLoaded_ = false;
  collapLoading_ = false;
  collapHeightDp_ = size.height;
  collapWidthDp_ = network.ScreenWidthDp();
  const eng::AliveToken alive = aliveToken();
  // A view replaced after a resize may still report: only this one counts.
  const int view = ++collapViews_;
  _bannerView->OnBannerAdLoaded.Subscribe([alive, this, view] {
    eng::PostToMain(alive, [this, view] {
      if (view == collapViews_) OnBannerAdLoaded();
    });
  });
  _bannerView->OnBannerAdLoadFailed.Subscribe([alive, this, view](platform::LoadAdError error) {
    eng::PostToMain(alive, [this, view, error] {
      if (view == collapViews_) OnBannerAdLoadFailed(error);
    });
  });
  _bannerView->OnAdPaid.Subscribe([alive](platform::AdValue value) {
    eng::PostToMain(alive, [value] { ad_revenue::ReportAdmobPaid("collapsible_banner", value); });
  });
}

void AdsManager::LoadCollapBanner() {
  if (RemoteConfig::Get().CollapBannerMode == 0) return;
  if (!AdConsentAnswered()) {
    // A fresh install prepares its first level under the consent prompt: the
    // request waits for the answer.
    collapOpens_ = collapsibleMayOpen;
    if (!collapDeferred_) {
      collapDeferred_ = true;
      eng::LogInfo("ads", "CollapsibleBanner > waiting for the consent answer");
      eng::StartRoutine(this, CLoadCollapBannerAfterConsent());
    }
    return;
  }
  collapDeferred_ = false;
  // Folded for good while the play scene says so (its tutorial's hand
  // points at the bottom row): nothing opens over the button it points at.
  LoadCollapBannerAd(collapsibleMayOpen);
}

void AdsManager::LoadCollapBannerAd(bool open) {
  if (!_bannerView) CreateBannerView();
  platform::AdRequest request;
  if (open) request.extras.emplace_back("collapsible", "bottom");
  request.extras.emplace_back("collapsible_request_id", NewCollapsibleRequestId());
  for (auto& extra : ConsentAdRequest().extras) request.extras.push_back(extra);
  eng::LogInfo("ads", "CollapsibleBanner > Loading banner ad.");
  collapLoading_ = true;
  collapOpens_ = open;
  _bannerView->LoadAd(request);
}

void AdsManager::FollowScreenWidth() {
  if (!_bannerView) return;
  const int widthDp = platform::AdNetworkSdk::Get().ScreenWidthDp();
  if (widthDp == collapWidthDp_) {
    pendingWidthDp_ = 0;
    return;
  }
  // A window dragged by its border changes every frame: one new view once
  // it holds still, not a load per frame.
  const double now = eng::Time().unscaledTime;
  if (widthDp != pendingWidthDp_) {
    pendingWidthDp_ = widthDp;
    pendingSince_ = now;
    return;
  }
  if (now - pendingSince_ < kResizeSettleSeconds) return;
  pendingWidthDp_ = 0;
  const bool hadAd = collapLoaded_ || collapLoading_;
  eng::LogInfo("ads", "CollapsibleBanner > the screen is {} units wide now", widthDp);
  CreateBannerView();
  // Folded: a resize is no new level to greet.
  if (hadAd) LoadCollapBannerAd(false);
}

eng::Routine AdsManager::CLoadCollapBannerAfterConsent() {
  while (!AdConsentAnswered()) co_await eng::next_frame();
  // The start-up routine, which checks the answer every frame too, loads one
  // first in mode 1; only a load still owed goes out here.
  co_await eng::next_frame();
  if (collapDeferred_) LoadCollapBanner();
}

void AdsManager::OnBannerAdLoaded() {
  auto info = _bannerView ? _bannerView->GetResponseInfo() : std::nullopt;
  eng::LogInfo("ads", "Banner view loaded an ad with response : {}", info.value_or(""));
  if (_bannerView) _bannerView->SetPosition(platform::AdPosition::Bottom);
  collapLoaded_ = _bannerView != nullptr;
  collapLoading_ = false;
}

void AdsManager::OnBannerAdLoadFailed(const platform::LoadAdError& error) {
  collapLoading_ = false;
  eng::LogInfo("ads", "Load Banner Collapse Failed: {}", error.responseInfo.value_or(""));
}
