// Desktop stand-ins of the attribution SDK and the two ad partners.
#include "platform/desktop/stand_in_partners.h"

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/render/camera.h"
#include "platform/desktop/analytics_desktop.h"

namespace platform {

namespace {

// Adds the entry to the desktop journal when that is the analytics in use. With any other, just
// the name is logged and the parameters are dropped.
void Journal(const std::string& name, std::vector<AnalyticsParam> params) {
  if (auto* desktop = dynamic_cast<DesktopAnalytics*>(&Analytics::Get())) {
    desktop->Append({name, std::move(params), "attribution"});
  } else {
    eng::LogInfo("attribution", "{}", name);
  }
}

}  // namespace

const char* MediationNetworkName(MediationNetwork network) {
  switch (network) {
    case MediationNetwork::IronSource: return "ironsource";
    case MediationNetwork::GoogleAdMob: return "google_admob";
    case MediationNetwork::Custom: break;
  }
  // Shared by Custom and by values outside the enum. Leaving out a default case lets the compiler
  // warn when a new network has no name here.
  return "custom";
}

const char* InGameAdFormatText(InGameAdFormat format) {
  return format == InGameAdFormat::Video ? "video" : "billboard";
}

const char* AudioPlacementTypeName(AudioPlacementType type) {
  switch (type) {
    case AudioPlacementType::AudioBannerAd: return "AudioBannerAd";
    case AudioPlacementType::RewardedAudioBannerAd: return "RewardedAudioBannerAd";
    case AudioPlacementType::AudioIconAd: return "AudioIconAd";
    case AudioPlacementType::RewardedAudioIconAd: return "RewardedAudioIconAd";
  }
  return "AudioIconAd";
}

// Attribution -------------------------------------------------------------------

void StandInAttribution::SendEvent(const std::string& name, std::optional<TextValues> values) {
  ENG_ASSERT_MAIN_THREAD();
  std::vector<AnalyticsParam> params;
  // No values and an empty set both give an event without parameters.
  if (values)
    for (auto& [k, v] : *values) params.push_back(AnalyticsParam::Text(k, v));
  Journal(name, std::move(params));
}

void StandInAttribution::LogAdRevenue(const std::string& networkName, MediationNetwork mediation,
                                      double revenue, const std::string& currency,
                                      const TextValues& extras) {
  ENG_ASSERT_MAIN_THREAD();
  std::vector<AnalyticsParam> params{
      AnalyticsParam::Text("network", networkName),
      AnalyticsParam::Text("mediation", MediationNetworkName(mediation)),
      AnalyticsParam::Float("revenue", revenue), AnalyticsParam::Text("currency", currency)};
  // Extras go after the four fixed parameters and replace none: an extra called "currency" becomes
  // a second entry of that name.
  for (auto& [k, v] : extras) params.push_back(AnalyticsParam::Text(k, v));
  Journal("ad_revenue", std::move(params));
}

// In-game ads ---------------------------------------------------------------------

void StandInInGameAds::SetConsent(bool consent) {
  ENG_ASSERT_MAIN_THREAD();
  if (started_ && consent != consent_)
    eng::LogInfo("in-game-ads", "{}", consent ? "personalised ads" : "contextual ads only");
  consent_ = consent;
}

void StandInInGameAds::Init() {
  ENG_ASSERT_MAIN_THREAD();
  if (started_) return;
  started_ = true;
  eng::LogInfo("in-game-ads", "started{}",
               consent_ ? "" : " (no user consent: contextual ads only)");
  // Init and SetCamera may come in either order; whichever is second starts the fill. The token is
  // checked too, as the camera may have died since it was set.
  if (camera_ && *camera_) StandInAds::Start(CFill(++serial_));
}

void StandInInGameAds::SetCamera(eng::Camera* camera) {
  ENG_ASSERT_MAIN_THREAD();
  // The token is kept instead of the pointer, so later checks never touch a destroyed camera.
  camera_ = camera ? camera->aliveToken() : nullptr;
  // Billboards are empty again until the new camera's fill ends. A null camera starts none, and a
  // fill still waiting stops at its camera check.
  filled_ = false;
  if (started_ && camera) StandInAds::Start(CFill(++serial_));
}

bool StandInInGameAds::filled() const {
  // Checked on each call, so the billboards empty as soon as the camera dies, with nobody
  // resetting filled_.
  return filled_ && camera_ && *camera_;
}

eng::Routine StandInInGameAds::CFill(uint64_t serial) {
  co_await eng::realtime_seconds(ads_.config().loadSeconds);
  if (serial != serial_ || !camera_ || !*camera_) co_return;
  filled_ = true;
  // One impression once the billboards have been in view for a second.
  co_await eng::realtime_seconds(1.0);
  // A camera changed or lost during that second cancels the impression. With loadSeconds at 1 it
  // counts about 2 seconds after the fill began.
  if (serial != serial_ || !filled()) co_return;
  // Without a configured revenue no impression is raised, though the billboards stay filled.
  if (auto revenue = ads_.config().revenue)
    RaiseOnWorker(ads_.worker(), onImpression,
                  InGameImpression{*revenue, InGameAdFormat::Billboard});
}

// Audio ads -----------------------------------------------------------------------

void StandInAudioAds::SetConsent(bool consent) {
  ENG_ASSERT_MAIN_THREAD();
  if (started_ && consent != consent_)
    eng::LogInfo("audio-ads", "{}", consent ? "personalised ads" : "contextual ads only");
  consent_ = consent;
}

void StandInAudioAds::Initialize(const std::string& appKey) {
  ENG_ASSERT_MAIN_THREAD();
  if (started_) return;
  started_ = true;
  eng::LogInfo("audio-ads", "started with app key {}{}", Masked(appKey),
               consent_ ? "" : " (no user consent: contextual ads only)");
  RaiseOnWorker(ads_.worker(), onInitializationSuccess);
}

// The pointer stays good while this object lives: the map owns placements through unique_ptr and
// nothing here erases them.
StandInAudioAds::IconPlacement* StandInAudioAds::Find(const std::string& id) {
  auto it = placements_.find(id);
  if (it == placements_.end()) {
    eng::LogWarning("audio-ads", "unknown placement {}", Masked(id));
    return nullptr;
  }
  return it->second.get();
}

// Null until CreateAudioIconAd has made the placement, so subscribe after that call.
AudioPlacementEvents* StandInAudioAds::Placement(const std::string& id) {
  auto* p = Find(id);
  return p ? &p->events : nullptr;
}

void StandInAudioAds::CreateAudioIconAd(const std::string& id) {
  ENG_ASSERT_MAIN_THREAD();
  if (!started_) {
    eng::LogWarning("audio-ads", "icon created before the SDK started; ignored");
    return;
  }
  auto& slot = placements_[id];
  // An existing placement is kept, with its subscribers, position and size.
  if (!slot) slot = std::make_unique<IconPlacement>();
  StandInAds::Start(CLoad(id, ++slot->serial));
}

void StandInAudioAds::SetIconPosition(const std::string& id, IconAnchor anchor, int x, int y) {
  if (auto* p = Find(id)) {
    p->anchor = anchor;
    p->x = x;
    p->y = y;
  }
}

void StandInAudioAds::SetIconSize(const std::string& id, int size) {
  // Zero or a negative size falls back to 50, the default of a new placement.
  if (auto* p = Find(id)) p->size = size > 0 ? size : 50;
}

void StandInAudioAds::SetIconVisible(const std::string& id, bool visible) {
  // Affects drawing only; CLoad and CPlay do not look at it.
  if (auto* p = Find(id)) p->hidden = !visible;
}

// `id` is taken by value because the routine outlives the call that started it; a reference could
// dangle after the first wait.
eng::Routine StandInAudioAds::CLoad(std::string id, uint64_t serial) {
  co_await eng::realtime_seconds(ads_.config().loadSeconds);
  IconPlacement* p = Find(id);
  // A later create or show has raised the serial, so this load no longer speaks for the placement.
  if (!p || p->serial != serial) co_return;
  p->available = true;
  RaiseOnWorker(ads_.worker(), p->events.onAvailabilityChanged, true, AudioAdData{id});
}

void StandInAudioAds::ShowAd(const std::string& id) {
  ENG_ASSERT_MAIN_THREAD();
  IconPlacement* p = Find(id);
  if (!p) return;
  // An icon can be shown once per load, and not while its spot is still playing.
  if (!p->available || p->playing) {
    eng::LogDebug("audio-ads", "nothing to show on {} now", Masked(id));
    return;
  }
  p->available = false;
  p->playing = true;
  StandInAds::Start(CPlay(id, ++p->serial));
}

// Runs one spot from ShowAd: impression at 2 seconds, end at 15, then a new load. With loadSeconds
// at 1 the icon is available again about 16 seconds after the show.
eng::Routine StandInAudioAds::CPlay(std::string id, uint64_t serial) {
  // The impression counts once the spot has played a few seconds.
  co_await eng::realtime_seconds(2.0);
  IconPlacement* p = Find(id);
  if (!p || p->serial != serial) co_return;
  if (auto revenue = ads_.config().revenue)
    RaiseOnWorker(ads_.worker(), p->events.onImpression,
                  AudioImpression{*revenue, AudioPlacementType::AudioIconAd});
  co_await eng::realtime_seconds(kSpotSeconds - 2.0);
  // Looked up and checked again after the wait, since the placement may have moved on to a newer
  // serial.
  p = Find(id);
  if (!p || p->serial != serial) co_return;
  p->playing = false;
  RaiseOnWorker(ads_.worker(), p->events.onAvailabilityChanged, false, AudioAdData{id});
  // The next load starts by itself, so the game need not create the icon again.
  StandInAds::Start(CLoad(id, ++p->serial));
}

void StandInAudioAds::AppendBoxes(std::vector<AdBox>& out) const {
  const float w = StandInAds::ScreenWidthDp(), h = StandInAds::ScreenHeightDp();
  for (auto& [id, p] : placements_) {
    if (!p->playing || p->hidden) continue;
    const float s = static_cast<float>(p->size);
    // Reads the anchor as a 3 by 3 grid, row by row from the top left, so the order of
    // IconAnchor's values matters. Value 5 gives column 2, row 1: on a 400 by 800 screen a size of
    // 50 lands at x 350, y 375.
    const int col = static_cast<int>(p->anchor) % 3, row = static_cast<int>(p->anchor) / 3;
    float x = col == 0 ? 0 : col == 1 ? (w - s) * 0.5f : w - s;
    float y = row == 0 ? 0 : row == 1 ? (h - s) * 0.5f : h - s;
    // The offsets are added as they are, without clamping: a positive x on a right-hand anchor
    // moves the icon past the screen edge.
    out.push_back({AdBox::Kind::AudioIcon, x + static_cast<float>(p->x),
                   y + static_cast<float>(p->y), s, s, false});
  }
}

}  // namespace platform
