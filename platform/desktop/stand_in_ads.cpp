// The desktop stand-in networks of one engine and the full-screen ad on screen.
#include "platform/desktop/stand_in_ads.h"

#include <algorithm>
#include <cmath>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "platform/desktop/stand_in_ad_network.h"
#include "platform/desktop/stand_in_mediation.h"
#include "platform/desktop/stand_in_partners.h"

namespace platform {

namespace {
// A callback only hands work over; one that takes longer is stuck. A window
// stops waiting so the game does not freeze. A headless run (scripts, tests,
// bots, replays) must land every hand-over on the next frame to replay the
// same, and a busy machine can starve the worker for seconds: it waits far
// longer.
constexpr std::chrono::milliseconds kWindowedDeliveryLimit{2000};
constexpr std::chrono::milliseconds kHeadlessDeliveryLimit{60000};

std::chrono::milliseconds DeliveryLimit() {
  return eng::Application::isHeadless() ? kHeadlessDeliveryLimit : kWindowedDeliveryLimit;
}
}  // namespace

const char* FullScreenKindName(FullScreenKind kind) {
  switch (kind) {
    case FullScreenKind::Interstitial: return "interstitial";
    case FullScreenKind::Rewarded: return "rewarded";
    case FullScreenKind::AppOpen: return "app_open";
    case FullScreenKind::None: break;
  }
  return "none";
}

std::string Masked(const std::string& id) {
  if (id.empty()) return "(none)";
  // The last four characters would be the whole of such a short id, so it is hidden entirely; a
  // longer one such as "unit1234" shows as "****1234".
  if (id.size() <= 4) return "****";
  return "****" + id.substr(id.size() - 4);
}

StandInAds::StandInAds()
    : mediation_(std::make_unique<StandInMediation>(*this)),
      network_(std::make_unique<StandInAdNetwork>(*this)),
      attribution_(std::make_unique<StandInAttribution>()),
      inGame_(std::make_unique<StandInInGameAds>(*this)),
      audio_(std::make_unique<StandInAudioAds>(*this)),
      worker_(std::make_unique<CallbackThread>()) {
  // After the frame's own work, so a callback raised anywhere in it goes out now.
  deliverySystem_ = eng::Engine::current().AddSystem(eng::Phase::EndOfFrame, [this] {
    const auto limit = DeliveryLimit();
    const bool delivered = worker_->Deliver(limit);
    // Equal values mean the state has just flipped: undelivered while not yet behind, or delivered
    // while behind. The log therefore gets one line when the worker falls behind and one when it
    // catches up, not one each frame.
    if (delivered == workerBehind_) {
      workerBehind_ = !delivered;
      if (workerBehind_)
        eng::LogWarning("stand-in-ads",
                        "{} callback(s) still running after {} ms; going on without "
                        "waiting",
                        worker_->pending(), limit.count());
      else
        eng::LogInfo("stand-in-ads", "callbacks caught up");
    }
  });
}

StandInAds::~StandInAds() {
  // The system uses worker_ through the captured this, so it has to be gone before the worker is.
  eng::Engine::current().RemoveSystem(deliverySystem_);
  // Join the worker before the networks whose events it may be raising go.
  worker_.reset();
}

StandInAds& StandInAds::Current() {
  return eng::Engine::current().Service<StandInAds>();
}

StandInAds* StandInAds::Existing() {
  // Asked first so that code which may run without an engine can call this and get null.
  if (!eng::Engine::exists()) return nullptr;
  return eng::Engine::current().FindService<StandInAds>();
}

void StandInAds::SetConfig(const AdStandInConfig& config) {
  // The networks read the settings when they need them, so a change also reaches work under way: a
  // banner load checks fill after its wait, and CFullScreen looks at the viewer each frame.
  config_ = config;
  eng::LogInfo("stand-in-ads", "{}", Describe(config_));
}

MediationSdk& StandInAds::mediation() {
  return *mediation_;
}
AdNetworkSdk& StandInAds::network() {
  return *network_;
}
AttributionSdk& StandInAds::attribution() {
  return *attribution_;
}
InGameAdsSdk& StandInAds::inGame() {
  return *inGame_;
}
AudioAdsSdk& StandInAds::audio() {
  return *audio_;
}

MediationSdk& MediationSdk::Get() {
  return StandInAds::Current().mediation();
}
AdNetworkSdk& AdNetworkSdk::Get() {
  return StandInAds::Current().network();
}
AttributionSdk& AttributionSdk::Get() {
  return StandInAds::Current().attribution();
}
InGameAdsSdk& InGameAdsSdk::Get() {
  return StandInAds::Current().inGame();
}
AudioAdsSdk& AudioAdsSdk::Get() {
  return StandInAds::Current().audio();
}

float StandInAds::Density() {
  return eng::Application::density();
}
float StandInAds::ScreenWidthDp() {
  return static_cast<float>(eng::Application::screenWidth()) / Density();
}
float StandInAds::ScreenHeightDp() {
  return static_cast<float>(eng::Application::screenHeight()) / Density();
}

float StandInAds::SafeTopDp() {
  const eng::Rect safe = eng::Application::safeArea();
  const float h = static_cast<float>(eng::Application::screenHeight());
  // The safe area's y counts from the bottom of the screen, while the result counts from the top.
  // With a height of 2400, y 100, safe height 2200 and density 2, the top inset is (2400 - 2300) /
  // 2 = 50. The clamp covers a safe area that reaches past the screen.
  return std::clamp(h - (safe.y + safe.height), 0.f, h) / Density();
}
float StandInAds::SafeBottomDp() {
  const eng::Rect safe = eng::Application::safeArea();
  const float h = static_cast<float>(eng::Application::screenHeight());
  // The safe area's lower edge as a distance from the top of the screen: the same numbers give
  // (2400 - 100) / 2 = 1150.
  return std::clamp(h - safe.y, 0.f, h) / Density();
}

double StandInAds::now() const {
  return eng::Engine::current().time().unscaledTime;
}

void StandInAds::Start(eng::Routine routine) {
  // No owner: the routine ends with the engine, before the networks go.
  eng::StartRoutine(nullptr, std::move(routine));
}

// Full-screen ad ---------------------------------------------------------------

double StandInAds::countdown() const {
  if (full_.kind == FullScreenKind::None || full_.watched) return 0;
  // A 30 second ad shown at 100 has 18 left at 112. The max covers the time between the ad running
  // out and CFullScreen marking it watched.
  return std::max(0.0, full_.seconds - (now() - full_.shownAt));
}

bool StandInAds::closable() const {
  // An ad that may not be closed early becomes closable once it is watched, so no ad can trap the
  // viewer for good.
  return full_.kind != FullScreenKind::None && (full_.closableEarly || full_.watched);
}

void StandInAds::BeginFullScreen(FullScreenKind kind, double seconds, bool closableEarly,
                                 std::function<void()> onWatched,
                                 std::function<void(bool)> onClosed) {
  ENG_ASSERT_MAIN_THREAD();
  if (full_.kind != FullScreenKind::None) {
    eng::LogWarning("stand-in-ads", "{} ad asked while a {} ad is on screen; ignored",
                    FullScreenKindName(kind), FullScreenKindName(full_.kind));
    return;
  }
  // The fresh serial ties the routine started below to this ad, so that it can tell when another
  // has taken its place.
  full_ = FullScreen{kind,
                     ++serial_,
                     now(),
                     seconds,
                     closableEarly,
                     false,
                     std::move(onWatched),
                     std::move(onClosed)};
  eng::LogInfo("stand-in-ads", "{} ad on screen", FullScreenKindName(kind));
  // As on a phone, the game stands still under a full-screen ad; the
  // networks keep their own (unscaled) time.
  auto& time = eng::Engine::current().time();
  // The refusal above also protects this value: a second ad beginning now would save the 0 set by
  // the first, and the game would stay frozen. A scale set by other code while the ad is up is
  // overwritten by Close.
  savedTimeScale_ = time.timeScale;
  time.timeScale = 0;
  Start(CFullScreen(full_.serial));
}

void StandInAds::Close() {
  ENG_ASSERT_MAIN_THREAD();
  if (!closable()) return;
  const bool watched = full_.watched;
  // Moved out because the reset below wipes full_, which holds the handler.
  auto onClosed = std::move(full_.onClosed);
  eng::LogInfo("stand-in-ads", "{} ad closed ({})", FullScreenKindName(full_.kind),
               watched ? "watched" : "closed early");
  // The state is cleared and the time scale restored before the handler runs. A handler that
  // begins the next ad then finds the screen free and saves the game's real scale rather than 0.
  full_ = FullScreen{};
  eng::Engine::current().time().timeScale = savedTimeScale_;
  if (onClosed) onClosed(watched);
}

// Runs one ad from frame to frame: marks it watched when its time is up and plays the configured
// viewer. It ends when the ad is closed, by itself or by others, or when the serial shows that
// another ad has replaced it.
eng::Routine StandInAds::CFullScreen(uint64_t serial) {
  while (full_.serial == serial && full_.kind != FullScreenKind::None) {
    const double t = now() - full_.shownAt;
    if (!full_.watched && t >= full_.seconds) {
      // Set before the handler is called, so onWatched runs once, and a handler that calls Close
      // finds the ad closable and reported as watched.
      full_.watched = true;
      if (full_.onWatched) full_.onWatched();
      // The handler may have closed this ad and begun another. Going on would judge the new ad by
      // this one's elapsed time t.
      if (full_.serial != serial) co_return;
    }
    AdViewer viewer = config_.viewer;
    // Nobody can tap in a headless run, so Auto acts as Watch there. In a window Auto matches
    // neither branch below and the ad waits for a call to Close.
    if (viewer == AdViewer::Auto && eng::Application::isHeadless()) viewer = AdViewer::Watch;
    // The viewer taps close a moment after it shows up.
    if (viewer == AdViewer::Watch && full_.watched && t >= full_.seconds + 0.5) {
      Close();
      co_return;
    }
    // An ad closable early goes at 1.5 seconds. One that is not, and runs longer than that, goes
    // in the same pass that marks it watched.
    if (viewer == AdViewer::CloseEarly && closable() && t >= 1.5) {
      Close();
      co_return;
    }
    co_await eng::next_frame();
  }
}

// What the networks show ---------------------------------------------------------

std::vector<AdBox> StandInAds::Boxes() const {
  std::vector<AdBox> out;
  FillBoxes(out);
  return out;
}

// Clears and refills the caller's vector, which lets its storage be reused from frame to frame;
// Boxes is the convenience form that returns a new one. Positions are top-left corners in
// density-independent units.
void StandInAds::FillBoxes(std::vector<AdBox>& out) const {
  out.clear();
  if (mediation_->bannerShown()) {
    const float w = ScreenWidthDp(), h = static_cast<float>(mediation_->BannerHeightDp());
    out.push_back({AdBox::Kind::Banner, 0,
                   mediation_->bannerTop() ? SafeTopDp() : SafeBottomDp() - h, w, h, false});
  }
  for (const StandInBannerView* v : network_->views()) {
    if (!v->visible()) continue;
    const bool mrec = v->size().width == 300 && v->size().height == 250;
    // Opened, a collapsible banner keeps its lower edge and grows upwards.
    const float h = static_cast<float>(v->size().height);
    const float opened = static_cast<float>(v->OpenedHeightDp());
    // With the folded banner at y 730 and 50 high, opening to 120 puts the top at 730 + 50 - 120 =
    // 660, and the lower edge stays at 780.
    const float shownH = opened > 0 ? opened : h;
    out.push_back({mrec               ? AdBox::Kind::MRec
                   : v->collapsible() ? AdBox::Kind::CollapsibleBanner
                                      : AdBox::Kind::Banner,
                   v->x(), v->y() + h - shownH, static_cast<float>(v->size().width), shownH,
                   opened > 0});
  }
  audio_->AppendBoxes(out);
}

void StandInAds::CollapseBanner() {
  for (StandInBannerView* v : network_->views()) v->Collapse();
}

void StandInAds::ClickAd(AdBox::Kind kind) {
  ENG_ASSERT_MAIN_THREAD();
  // The mediation banner takes a plain banner click first; a network view of that kind gets it
  // only when the mediation shows none.
  if (kind == AdBox::Kind::Banner && mediation_->bannerShown()) {
    mediation_->ClickBanner();
    return;
  }
  if (kind == AdBox::Kind::AudioIcon) {
    eng::LogInfo("audio-ads", "icon ad tapped");
    return;
  }
  for (StandInBannerView* v : network_->views()) {
    if (!v->visible()) continue;
    const bool mrec = v->size().width == 300 && v->size().height == 250;
    const AdBox::Kind k = mrec               ? AdBox::Kind::MRec
                          : v->collapsible() ? AdBox::Kind::CollapsibleBanner
                                             : AdBox::Kind::Banner;
    if (k != kind) continue;
    v->Click();
    // Several views of one kind can be visible; the one registered first takes the click and the
    // others get none.
    return;
  }
}

bool StandInAds::HasBillboards() const {
  return inGame_->filled();
}

std::vector<Billboard> StandInAds::Billboards() const {
  if (!HasBillboards()) return {};
  return {{"Your brand here"}, {"Test Ad"}};
}

bool StandInAds::ReadyRewarded() const {
  return mediation_->IsRewardedVideoAvailable();
}
bool StandInAds::ReadyInterstitial() const {
  return mediation_->IsInterstitialReady();
}
bool StandInAds::ReadyAppOpen() const {
  return network_->appOpenReady();
}
// Loaded is enough here, so a hidden view counts as ready. BannerShown asks instead what is on
// screen.
bool StandInAds::ReadyBanner() const {
  if (mediation_->bannerLoaded()) return true;
  for (const StandInBannerView* v : network_->views())
    if (v->loaded() && v->size().height != 250) return true;
  return false;
}
bool StandInAds::ReadyMRec() const {
  for (const StandInBannerView* v : network_->views())
    if (v->loaded() && v->size().height == 250) return true;
  return false;
}
bool StandInAds::BannerShown() const {
  // Goes by the same boxes that are handed out for drawing, so the answer can't disagree with the
  // picture.
  for (const AdBox& b : Boxes())
    if (b.kind == AdBox::Kind::Banner || b.kind == AdBox::Kind::CollapsibleBanner) return true;
  return false;
}
StandInAds::ConsentSeen StandInAds::Consent() const {
  ConsentSeen c;
  c.mediation = mediation_->consent();
  c.inGame = inGame_->consent();
  c.audio = audio_->consent();
  bool yes = false, no = false;
  auto add = [&](std::optional<bool> personalised) {
    // A view that has made no request has no value and sets neither flag; otherwise its choice
    // raises one of the two.
    if (personalised) (*personalised ? yes : no) = true;
  };
  // A view counts with its latest request, even when hidden, until its destructor takes it off the
  // list.
  for (const StandInBannerView* v : network_->views()) add(v->personalised());
  add(network_->appOpenPersonalised());
  // One view asking for personalised ads and another not gives "mixed"; no request at all gives
  // "none".
  c.network = yes && no ? "mixed" : yes ? "personalised" : no ? "non_personalised" : "none";
  return c;
}

bool StandInAds::MRecShown() const {
  for (const AdBox& b : Boxes())
    if (b.kind == AdBox::Kind::MRec) return true;
  return false;
}

}  // namespace platform
