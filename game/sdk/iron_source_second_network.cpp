// IronSourceAds, second-network half: the MREC view and the app-open ad.
// Their callbacks come from the network's worker thread; each handler only
// hands the work to the main thread (Handoff) and the rest runs there.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "game/progress/remote_config.h"
#include "game/sdk/ad_consent.h"
#include "game/sdk/ad_revenue.h"
#include "game/sdk/iron_source_ads.h"

namespace {

platform::AdNetworkSdk& Network() {
  return platform::AdNetworkSdk::Get();
}

// A network callback (worker thread): carries `f` and the arguments to the
// main thread, where it runs only while the adapter behind `alive` lives.
// Nothing of the adapter is read on the worker.
template <class... A, class F>
std::function<void(A...)> Handoff(const eng::AliveToken& alive, F f) {
  // The posted lambda holds its own copies of f and the arguments, since the worker's callback may
  // have returned before the main thread runs it. The outer lambda keeps its f, so an event that
  // fires repeatedly can be handed over each time.
  return [alive, f = std::move(f)](A... a) { eng::PostToMain(alive, [f, a...] { f(a...); }); };
}

}  // namespace

// The safe area's y counts from the bottom of the screen and the result from the top, hence the
// subtraction. On a screen 2400 pixels high, a safe area with y = 60 and height 2240 gives 2400 -
// 2300 = 100.
float SafeTopPx() {
  const eng::Rect safe = eng::Application::safeArea();
  const float h = static_cast<float>(eng::Application::screenHeight());
  return std::clamp(h - (safe.y + safe.height), 0.f, h);
}

// The same safe area, y = 60 on 2400 pixels, puts the lower edge at 2340.
float SafeBottomPx() {
  const eng::Rect safe = eng::Application::safeArea();
  const float h = static_cast<float>(eng::Application::screenHeight());
  return std::clamp(h - safe.y, 0.f, h);
}

// The 150 is half the width of the 300 by 250 rectangle and the 250 its height, in
// density-independent units. For 1080 by 2400 pixels at density 3 and a bottom space of 50, x =
// 360 / 2 - 150 = 30 and y = 800 - 250 - 50 = 500.
MRecPosition ComputeMRecPosition(int widthPx, int heightPx, float dpi, int bottomSpace) {
  MRecPosition p;
  p.density = eng::Application::DensityFor(widthPx, dpi);
  // The negated test catches NaN and infinity as well as zero and negative values.
  if (!(std::isfinite(dpi) && dpi > 0))
    eng::LogWarning("mrec", "the screen reports dpi {}; density {} assumed", dpi, p.density);
  p.x = (static_cast<float>(widthPx) / p.density) * 0.5f - 150.f;
  p.y = (static_cast<float>(heightPx) / p.density) - 250.f - static_cast<float>(bottomSpace);
  return p;
}

// MREC ---------------------------------------------------------------------------

void IronSourceAds::InitializeMRecAds() {
  _adUnitId_mrec = RemoteConfig::Get().IdMRecADR_Admob;
  // The unit id must be set by now, because this call creates the view with it.
  LoadMrecAd();
  // A new view counts as shown, so it is hidden here and stays out of sight until ShowMRec.
  if (_bannerView) _bannerView->Hide();
  mrecShown_ = false;
}

// An existing view is reused, so a retry or a consent reload keeps its place and its event
// handlers. The request is built anew each time and so carries the current consent.
void IronSourceAds::LoadMrecAd() {
  if (!_bannerView) CreateBannerView();
  const platform::AdRequest request = ConsentAdRequest();
  eng::LogInfo("ads", "Loading banner ad.");
  _bannerView->LoadAd(request);
}

void IronSourceAds::CreateBannerView() {
  eng::LogInfo("ads", "Creating banner view");
  if (_bannerView) DestroyAd();
  const MRecPosition p =
      ComputeMRecPosition(eng::Application::screenWidth(), eng::Application::screenHeight(),
                          eng::Application::dpi(), RemoteConfig::Get().MrecBottomSpace);
  eng::LogInfo("ads", "MREC Position -> X: {}, Y: {} {}", p.x, p.y, p.density);
  const platform::AdSize size = platform::AdSize::MediumRectangle();
  // The network takes whole units, so the fractions are cut off first and the pixel rectangle is
  // computed from the cut values. At density 3 an x of 30.9 becomes 30 and the rectangle starts at
  // pixel 90, where the view was asked to be.
  const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
  mrecRectPx_ = {x * p.density, y * p.density, size.width * p.density, size.height * p.density};
  // PlaceMRec compares against these values to tell whether the view has to move. The height here
  // is the full screen's, while PlaceMRec uses the safe area's lower edge, so with an inset at the
  // bottom its next call moves the view.
  mrecPlacedFor_ = glm::vec4(eng::Application::screenWidth(), eng::Application::screenHeight(),
                             eng::Application::dpi(), RemoteConfig::Get().MrecBottomSpace);
  mrecLoaded_ = false;
  _bannerView = Network().CreateBannerView(_adUnitId_mrec, size, x, y);
  mrecShown_ = true;  // a new view shows until hidden
  SubscribeMrecEvents();
}

void IronSourceAds::SubscribeMrecEvents() {
  platform::BannerView& v = *_bannerView;
  v.OnBannerAdLoaded.Subscribe(Handoff(alive_, [this] {
    // The view may have been destroyed between the network's callback and this run on the main
    // thread, hence the null tests.
    mrecLoaded_ = _bannerView != nullptr;
    mrecRetry_.Loaded();
    auto info = _bannerView ? _bannerView->GetResponseInfo() : std::nullopt;
    eng::LogInfo("ads", "Banner view loaded an ad with response : {}", info.value_or(""));
  }));
  v.OnBannerAdLoadFailed.Subscribe(
      Handoff<platform::LoadAdError>(alive_, [this](const platform::LoadAdError& error) {
        eng::LogDebug("ads", "Banner view failed to load an ad with error : {}", error.message);
        // From here ShownMRecRect gives nullopt, even if the view itself was asked to show.
        mrecLoaded_ = false;
        Later(mrecRetry_.Failed(error.message), [this] {
          // The view may be gone after the wait. Without this test LoadMrecAd would create a new
          // one, which would start out shown.
          if (_bannerView) LoadMrecAd();
        });
      }));
  v.OnAdPaid.Subscribe(Handoff<platform::AdValue>(alive_, [](const platform::AdValue& value) {
    eng::LogInfo("ads", "Banner view paid {} {}.", value.valueMicros, value.currencyCode);
    ad_revenue::ReportAdmobPaid("mrec_banner", value);
  }));
  v.OnAdImpressionRecorded.Subscribe(
      Handoff(alive_, [] { eng::LogInfo("ads", "Banner view recorded an impression."); }));
  v.OnAdClicked.Subscribe(Handoff(alive_, [] { eng::LogInfo("ads", "Banner view was clicked."); }));
  v.OnAdFullScreenContentOpened.Subscribe(
      Handoff(alive_, [] { eng::LogInfo("ads", "Banner view full screen content opened."); }));
  v.OnAdFullScreenContentClosed.Subscribe(
      Handoff(alive_, [] { eng::LogInfo("ads", "Banner view full screen content closed."); }));
}

// Resets both flags along with the view, so a later view does not inherit the loaded or shown
// state of this one.
void IronSourceAds::DestroyAd() {
  if (!_bannerView) return;
  eng::LogInfo("ads", "Destroying banner view.");
  _bannerView->Destroy();
  _bannerView.reset();
  mrecLoaded_ = false;
  mrecShown_ = false;
}

void IronSourceAds::ShowMRec() {
  if (!_bannerView) return;
  _bannerView->Show();
  mrecShown_ = true;
}

void IronSourceAds::HideMRec() {
  mrecShown_ = false;
  if (_bannerView) _bannerView->Hide();
}

void IronSourceAds::PlaceMRec(std::optional<eng::Rect> banner) {
  if (!_bannerView) return;
  // The MREC stands on the safe area's bottom edge, like the banners.
  const int w = eng::Application::screenWidth(), h = static_cast<int>(SafeBottomPx());
  const float dpi = eng::Application::dpi();
  const float density = eng::Application::DensityFor(w, dpi);
  // The banner's height is rounded up to whole units: 160 pixels at density 3 need 54, so a
  // configured space of 50 grows to 54 and one of 60 stays. The banner counts as a bottom one if
  // its lower edge comes within half a pixel of the safe edge, which absorbs rounding.
  int bottomSpace = RemoteConfig::Get().MrecBottomSpace;
  // A bottom banner taller than the space kept would lie under the MREC.
  if (banner && banner->y + banner->height >= static_cast<float>(h) - 0.5f && density > 0)
    bottomSpace = std::max(bottomSpace, static_cast<int>(std::ceil(banner->height / density)));
  const glm::vec4 key(w, h, dpi, bottomSpace);
  // This runs every frame, so unchanged inputs leave here without a call to the network's view.
  if (key == mrecPlacedFor_) return;
  const MRecPosition p = ComputeMRecPosition(w, h, dpi, bottomSpace);
  const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
  const platform::AdSize size = platform::AdSize::MediumRectangle();
  mrecRectPx_ = {x * p.density, y * p.density, size.width * p.density, size.height * p.density};
  if (mrecPlacedFor_ != glm::vec4(0)) _bannerView->SetPosition(x, y);
  mrecPlacedFor_ = key;
}

std::optional<eng::Rect> IronSourceAds::ShownMRecRect() const {
  if (!_bannerView || !mrecLoaded_ || !mrecShown_) return std::nullopt;
  return mrecRectPx_;
}

// App-open ad ------------------------------------------------------------------------

void IronSourceAds::InitAOA() {
  _adUnitId = RemoteConfig::Get().IdAOAADR_Admob;
  LoadAppOpenAd();
}

void IronSourceAds::LoadAppOpenAd() {
  // The old ad is dropped before the new one is asked for, so until that arrives there is none to
  // show, and a show request in between starts another load.
  if (appOpenAd) {
    appOpenAd->Destroy();
    appOpenAd.reset();
  }
  eng::LogInfo("ads", "Loading the app open ad.");
  Network().LoadAppOpenAd(
      _adUnitId, ConsentAdRequest(),
      Handoff<std::shared_ptr<platform::AppOpenAd>, std::optional<platform::LoadAdError>>(
          alive_, [this](const std::shared_ptr<platform::AppOpenAd>& ad,
                         const std::optional<platform::LoadAdError>& error) {
            OnAppOpenLoaded(ad, error);
          }));
}

void IronSourceAds::OnAppOpenLoaded(std::shared_ptr<platform::AppOpenAd> ad,
                                    std::optional<platform::LoadAdError> error) {
  if (!ad || error) {
    const std::string why = error ? error->message : std::string("no ad");
    eng::LogDebug("ads", "app open ad failed to load an ad with error : {}", why);
    appOpenRetry_.Failed(why);  // the next show request loads again
    return;
  }
  appOpenRetry_.Loaded();
  eng::LogInfo("ads", "App open ad loaded with response : {}", ad->GetResponseInfo().value_or(""));
  // Loads can overlap, for instance when a show request comes while one is under way. The later ad
  // then replaces the earlier, which is destroyed; the comparison keeps an ad delivered twice from
  // being destroyed while in use.
  if (appOpenAd && appOpenAd != ad) appOpenAd->Destroy();
  appOpenAd = ad;
  ad->OnAdPaid.Subscribe(Handoff<platform::AdValue>(alive_, [](const platform::AdValue& value) {
    eng::LogInfo("ads", "App open ad paid {} {}.", value.valueMicros, value.currencyCode);
    ad_revenue::ReportAdmobPaid("app_open_ads", value);
  }));
  ad->OnAdImpressionRecorded.Subscribe(
      Handoff(alive_, [] { eng::LogInfo("ads", "App open ad recorded an impression."); }));
  ad->OnAdClicked.Subscribe(
      Handoff(alive_, [] { eng::LogInfo("ads", "App open ad was clicked."); }));
  ad->OnAdFullScreenContentOpened.Subscribe(
      Handoff(alive_, [] { eng::LogInfo("ads", "App open ad full screen content opened."); }));
  ad->OnAdFullScreenContentClosed.Subscribe(Handoff(alive_, [this] {
    eng::LogInfo("ads", "App open ad full screen content closed.");
    // The closed ad is used up: this call destroys it and asks for the next.
    LoadAppOpenAd();
  }));
  ad->OnAdFullScreenContentFailed.Subscribe(Handoff<platform::LoadAdError>(
      alive_, [this](const platform::LoadAdError&) { LoadAppOpenAd(); }));
}

// False means nothing was put on screen. The ad whose load starts here is only stored when it
// arrives, so the caller has to ask again to show it.
bool IronSourceAds::ShowAppOpenAd() {
  if (!appOpenAd || !appOpenAd->CanShowAd()) {
    LoadAppOpenAd();
    return false;
  }
  eng::LogInfo("ads", "Showing app open ad.");
  appOpenAd->Show();
  return true;
}

// The MREC is reloaded only if its view exists, so this never creates one. A waiting app-open ad
// is destroyed and requested again.
void IronSourceAds::ReloadForConsent() {
  if (_bannerView) LoadMrecAd();
  LoadAppOpenAd();
}

bool IronSourceAds::ShowAdAOAIfReady() {
  return ShowAppOpenAd();
}
