// Desktop stand-in of the second ad network. State changes on the main
// thread; every callback is a copy of the subscribed handlers, raised on the
// worker thread.
#include "platform/desktop/stand_in_ad_network.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"

namespace platform {

namespace {

// A request without "npa" = "1" asks for personalised ads.
bool Personalised(const AdRequest& request) {
  for (auto& [key, value] : request.extras)
    if (key == "npa" && value == "1") return false;
  return true;
}

// Ads older than this are stale and may not be shown (the network's rule).
constexpr double kAppOpenLifetimeSeconds = 4 * 3600;

std::string ResponseInfo(const char* format, uint64_t serial) {
  return fmt::format("{{ \"adapter\": \"stand-in\", \"format\": \"{}\", \"response_id\": {} }}",
                     format, serial);
}

std::optional<AdValue> Paid(const AdStandInConfig& config) {
  if (!config.revenue) return std::nullopt;
  // The value is in millionths of a dollar, rounded rather than cut: a revenue of 0.0125 becomes
  // 12500. With no revenue configured the result is empty and callers raise no paid event.
  return AdValue{static_cast<int64_t>(std::llround(*config.revenue * 1e6)), "USD"};
}

// Takes fn by value so that the coroutine frame owns it across the wait; a reference would dangle
// once the caller returned.
eng::Routine CNextFrame(std::function<void()> fn) {
  co_await eng::next_frame();
  fn();
}

// One counter for all formats, and a load without fill takes a number too, so no two responses in
// a process share an id.
uint64_t g_responses = 0;

}  // namespace

StandInAdNetwork::~StandInAdNetwork() = default;

void StandInAdNetwork::Initialize(std::function<void()> done) {
  ENG_ASSERT_MAIN_THREAD();
  if (!started_) eng::LogInfo("ad-network", "started");
  started_ = true;
  // A repeated call still gets its done callback; only the log line is limited to the first. The
  // callback is posted a frame later, so it does not run inside this call.
  if (done) StandInAds::Start(CNextFrame([this, done] { ads_.worker().Post(done); }));
}

AdSize StandInAdNetwork::AnchoredAdaptiveBannerSize(int widthDp) const {
  // The network's adaptive height: about 15% of the width, from 50 to 90.
  const int w = std::max(widthDp, 1);
  // A width of 360 gives 54, 320 gives 48 and is raised to 50, and 728 gives 109 and is cut to 90.
  return {w, std::clamp(static_cast<int>(std::lround(w * 0.15f)), 50, 90)};
}

int StandInAdNetwork::CollapsibleOpenedHeightDp(AdSize size) const {
  // It grows up from its folded place to a fifth of the screen at most.
  const int most = static_cast<int>(std::min(120.f, StandInAds::ScreenHeightDp() * 0.2f));
  // A screen 800 high gives 160, capped to 120; one 400 high gives 80. The max keeps an opened
  // banner from being lower than its folded size.
  return std::max(size.height, most);
}

int StandInAdNetwork::ScreenWidthDp() const {
  return static_cast<int>(StandInAds::ScreenWidthDp());
}

std::unique_ptr<BannerView> StandInAdNetwork::CreateBannerView(const std::string& adUnit,
                                                               AdSize size, AdPosition position) {
  ENG_ASSERT_MAIN_THREAD();
  // The coordinates count only for a Custom position, so zeros do here.
  return std::make_unique<StandInBannerView>(*this, adUnit, size, position, 0, 0);
}

std::unique_ptr<BannerView> StandInAdNetwork::CreateBannerView(const std::string& adUnit,
                                                               AdSize size, int x, int y) {
  ENG_ASSERT_MAIN_THREAD();
  return std::make_unique<StandInBannerView>(*this, adUnit, size, AdPosition::Custom, x, y);
}

// views_ holds raw pointers that the view's constructor adds. The destructor has to come here, or
// loops over views() would reach a freed view.
void StandInAdNetwork::Unregister(StandInBannerView* view) {
  std::erase(views_, view);
}

bool StandInAdNetwork::appOpenReady() const {
  // Only a weak reference is kept: the ad belongs to whoever received it from the load, and once
  // they let go of it nothing is ready.
  auto ad = lastAppOpen_.lock();
  return ad && ad->CanShowAd();
}

void StandInAdNetwork::LoadAppOpenAd(const std::string& adUnit, const AdRequest& request,
                                     AppOpenAdLoadCallback done) {
  ENG_ASSERT_MAIN_THREAD();
  // Recorded when asked, not when loaded, so the choice is known even if the load finds no fill.
  appOpenPersonalised_ = Personalised(request);
  StandInAds::Start(CLoadAppOpen(adUnit, std::move(done)));
}

eng::Routine StandInAdNetwork::CLoadAppOpen(std::string adUnit, AppOpenAdLoadCallback done) {
  co_await eng::realtime_seconds(ads_.config().loadSeconds);
  if (!done) co_return;
  if (!ads_.config().fill.app_open) {
    LoadAdError error{"No fill.", ResponseInfo("app_open", ++g_responses)};
    ads_.worker().Post([done, error] { done(nullptr, error); });
    co_return;
  }
  eng::LogDebug("ad-network", "app-open ad loaded for unit {}", Masked(adUnit));
  auto ad = std::make_shared<StandInAppOpenAd>(*this, ResponseInfo("app_open", ++g_responses));
  lastAppOpen_ = ad;
  // The posted lambda holds a strong reference, which keeps the ad alive until the callback has
  // run; lastAppOpen_ alone would let it go at the end of this routine.
  ads_.worker().Post([done, ad] { done(ad, std::nullopt); });
}

void StandInAdNetwork::RequestConsentInfoUpdate(FormErrorCallback done) {
  ENG_ASSERT_MAIN_THREAD();
  StandInAds::Start(CNextFrame([this, done] {
    // Set before done is posted, so CanRequestAds already answers true when the callback runs.
    consentUpdated_ = true;
    eng::LogInfo("ad-network", "consent information updated (no form required here)");
    if (done) ads_.worker().Post([done] { done(std::nullopt); });
  }));
}

void StandInAdNetwork::LoadAndShowConsentFormIfRequired(FormErrorCallback done) {
  ENG_ASSERT_MAIN_THREAD();
  // This stand-in's region requires no consent form, so none is shown.
  StandInAds::Start(CNextFrame([this, done] {
    if (done) ads_.worker().Post([done] { done(std::nullopt); });
  }));
}

// Banner view ---------------------------------------------------------------------

StandInBannerView::StandInBannerView(StandInAdNetwork& network, std::string adUnit, AdSize size,
                                     AdPosition position, int x, int y)
    : network_(network),
      adUnit_(std::move(adUnit)),
      size_(size),
      position_(position),
      x_(x),
      y_(y) {
  network_.Register(this);
}

StandInBannerView::~StandInBannerView() {
  *alive_ = false;
  network_.Unregister(this);
}

void StandInBannerView::LoadAd(const AdRequest& request) {
  ENG_ASSERT_MAIN_THREAD();
  if (destroyed_) {
    eng::LogWarning("ad-network", "load on a destroyed banner view ignored");
    return;
  }
  collapsible_ = false;
  // The key's presence is enough and its value is not looked at. The flag is worked out anew for
  // each request, so an earlier collapsible request does not carry over.
  for (auto& [key, value] : request.extras)
    if (key == "collapsible") collapsible_ = true;
  personalised_ = Personalised(request);
  loading_ = true;
  // The new serial retires a load that is still waiting: after two quick calls the first routine
  // wakes with 1, finds serial_ at 2 and ends, so only the second raises events. An ad already
  // loaded stays up meanwhile.
  StandInAds::Start(CLoad(++serial_, alive_));
}

eng::Routine StandInBannerView::CLoad(uint64_t serial, std::shared_ptr<bool> alive) {
  co_await eng::realtime_seconds(network_.ads().config().loadSeconds);
  // The alive flag must be tested first, since serial_ and destroyed_ belong to a view that may be
  // gone by now.
  if (!*alive || serial != serial_ || destroyed_) co_return;
  StandInAds& ads = network_.ads();
  loading_ = false;
  const bool mrec = size_.width == 300 && size_.height == 250;
  const bool fill = mrec ? ads.config().fill.mrec : ads.config().fill.banner;
  responseInfo_ = ResponseInfo(mrec ? "mrec" : "banner", ++g_responses);
  // A failed load leaves loaded_ alone, so an ad from an earlier request remains visible.
  if (!fill) {
    RaiseOnWorker(ads.worker(), OnBannerAdLoadFailed, LoadAdError{"No fill.", responseInfo_});
    co_return;
  }
  loaded_ = true;
  impression_ = false;
  if (collapsible_) expandedUntil_ = ads.now() + StandInAdNetwork::kCollapsibleOpenSeconds;
  RaiseOnWorker(ads.worker(), OnBannerAdLoaded);
  // An ad loaded while the view is hidden gets no impression yet; Show counts it later.
  if (visible()) CountImpression();
}

void StandInBannerView::CountImpression() {
  // Both CLoad and Show lead here, and this guard keeps it to one impression and one paid event
  // per loaded ad.
  if (impression_) return;
  impression_ = true;
  CallbackThread& worker = network_.ads().worker();
  RaiseOnWorker(worker, OnAdImpressionRecorded);
  if (auto value = Paid(network_.ads().config())) RaiseOnWorker(worker, OnAdPaid, *value);
}

void StandInBannerView::Show() {
  ENG_ASSERT_MAIN_THREAD();
  shown_ = true;
  if (visible() && !impression_)
    StandInAds::Start(CNextFrame([this, alive = alive_] {
      // The view may have been deleted, hidden or destroyed during the frame's wait, so both
      // conditions are asked again.
      if (*alive && visible()) CountImpression();
    }));
}

void StandInBannerView::Click() {
  ENG_ASSERT_MAIN_THREAD();
  if (!visible()) return;
  eng::LogInfo("ad-network", "banner view of unit {} clicked", Masked(adUnit_));
  RaiseOnWorker(network_.ads().worker(), OnAdClicked);
}

void StandInBannerView::Hide() {
  shown_ = false;
}

// Final for the view: destroyed_ is not reset, later loads are refused and one still waiting ends
// without events. The object itself lives on, and stays registered, until its owner deletes it.
void StandInBannerView::Destroy() {
  destroyed_ = true;
  loaded_ = false;
}

bool StandInBannerView::expanded() const {
  // An ad loaded at time 10 stays open until 13. Collapse sets the limit to 0, which makes this
  // false at once.
  return visible() && collapsible_ && network_.ads().now() < expandedUntil_;
}

void StandInBannerView::SetPosition(int x, int y) {
  position_ = AdPosition::Custom;
  x_ = x;
  y_ = y;
}

int StandInBannerView::OpenedHeightDp() const {
  return expanded() ? network_.CollapsibleOpenedHeightDp(size_) : 0;
}

float StandInBannerView::x() const {
  if (position_ == AdPosition::Custom) return static_cast<float>(x_);
  // Top and bottom banners are centred: 320 wide on a 360 screen starts at 20.
  return (StandInAds::ScreenWidthDp() - static_cast<float>(size_.width)) * 0.5f;
}

float StandInBannerView::y() const {
  if (position_ == AdPosition::Custom) return static_cast<float>(y_);
  if (position_ == AdPosition::Top) return StandInAds::SafeTopDp();
  // y is the top edge measured downwards, so with the safe bottom at 780 a banner 50 high starts
  // at 730.
  return StandInAds::SafeBottomDp() - static_cast<float>(size_.height);
}

// App-open ad -------------------------------------------------------------------------

StandInAppOpenAd::StandInAppOpenAd(StandInAdNetwork& network, std::string responseInfo)
    : network_(network), responseInfo_(std::move(responseInfo)), loadedAt_(network.ads().now()) {}

bool StandInAppOpenAd::CanShowAd() const {
  // An ad exactly 14400 seconds old is already stale. Another full-screen ad blocks this one only
  // while it is up, whereas the other conditions are final.
  return !shown_ && !destroyed_ && network_.ads().now() - loadedAt_ < kAppOpenLifetimeSeconds &&
         network_.ads().showing() == FullScreenKind::None;
}

void StandInAppOpenAd::Show() {
  ENG_ASSERT_MAIN_THREAD();
  StandInAds& ads = network_.ads();
  if (!CanShowAd()) {
    RaiseOnWorker(ads.worker(), OnAdFullScreenContentFailed,
                  LoadAdError{"The ad can not be shown.", responseInfo_});
    return;
  }
  shown_ = true;
  RaiseOnWorker(ads.worker(), OnAdFullScreenContentOpened);
  RaiseOnWorker(ads.worker(), OnAdImpressionRecorded);
  if (auto value = Paid(ads.config())) RaiseOnWorker(ads.worker(), OnAdPaid, *value);
  // CanShowAd has just ruled out another full-screen ad, so BeginFullScreen does not refuse. The
  // closed handlers are copied into the lambda because the ad object may be released while it is
  // on screen.
  ads.BeginFullScreen(
      FullScreenKind::AppOpen, StandInAdNetwork::kAppOpenSeconds, true, nullptr,
      [closed = OnAdFullScreenContentClosed, &ads](bool) { RaiseOnWorker(ads.worker(), closed); });
}

}  // namespace platform
