// The desktop stand-ins of the ad SDKs (mediation, second network,
// attribution, in-game and audio partners) and what they show on screen.
//
// They live as one service of the current engine, so every engine (every
// test) starts with fresh networks. Loads take `loadSeconds` of frame time;
// full-screen ads count down and close by the viewer's hand (windowed) or by
// the configured viewer (headless). Mediation events are raised on the main
// thread from routines; the second network's and the partners' callbacks run
// on the stand-ins' worker thread, as on a phone, handed to it at the end of
// the frame that raised them (callback_thread.h), so they land on the same
// frame in every run of a seed. The drawn ads (ad_overlay, ad_billboards)
// and the state dump read the state below.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "platform/desktop/ad_stand_in_config.h"
#include "platform/desktop/callback_thread.h"

namespace platform {

class MediationSdk;
class AdNetworkSdk;
class AttributionSdk;
class InGameAdsSdk;
class AudioAdsSdk;
class StandInMediation;
class StandInAdNetwork;
class StandInAttribution;
class StandInInGameAds;
class StandInAudioAds;

enum class FullScreenKind { None, Interstitial, Rewarded, AppOpen };
// "none", "interstitial", "rewarded", "app_open".
const char* FullScreenKindName(FullScreenKind kind);

// A banner-like ad on screen, in density-independent units from the top-left.
struct AdBox {
  enum class Kind { Banner, CollapsibleBanner, MRec, AudioIcon };
  Kind kind = Kind::Banner;
  float x = 0, y = 0, width = 0, height = 0;
  bool expanded = false;  // collapsible banner opened over the game
};

// An in-game billboard that has an ad.
struct Billboard {
  std::string label;
};

class StandInAds : public eng::Service {
 public:
  StandInAds();
  ~StandInAds() override;

  // The stand-ins of the current engine, made on first use.
  static StandInAds& Current();
  // Those of the current engine if made already (state dump, drawn ads).
  static StandInAds* Existing();

  const AdStandInConfig& config() const { return config_; }
  void SetConfig(const AdStandInConfig& config);

  MediationSdk& mediation();
  AdNetworkSdk& network();
  AttributionSdk& attribution();
  InGameAdsSdk& inGame();
  AudioAdsSdk& audio();

  // Screen density: the application's (dpi / 160, or the no-dpi fallback).
  static float Density();
  // Screen size in density-independent units.
  static float ScreenWidthDp();
  static float ScreenHeightDp();
  // The safe area's top and bottom edges in density units from the top: a
  // phone's SDKs anchor banners inside it, clear of a notch or a home bar.
  static float SafeTopDp();
  static float SafeBottomDp();

  // Full-screen ad ------------------------------------------------------------
  FullScreenKind showing() const { return full_.kind; }
  // Seconds left of the countdown (0 once watched).
  double countdown() const;
  // Whether the close control is offered now.
  bool closable() const;
  // The viewer's close control. Main thread.
  void Close();
  // The networks: puts an ad on screen for `seconds`. `onWatched` runs when
  // the countdown ends, `onClosed(watched)` when the ad goes.
  void BeginFullScreen(FullScreenKind kind, double seconds, bool closableEarly,
                       std::function<void()> onWatched, std::function<void(bool)> onClosed);

  // Banners, MREC, audio icon on screen, in drawing order. The overlay fills
  // a vector it keeps, so a frame allocates nothing for them.
  void FillBoxes(std::vector<AdBox>& out) const;
  std::vector<AdBox> Boxes() const;
  // The collapsible banner's collapse control. Main thread.
  void CollapseBanner();
  // A tap on the shown ad of `kind`: its network reports the click (the
  // second network's views raise their clicked event). Main thread.
  void ClickAd(AdBox::Kind kind);
  // In-game billboards filled for the camera (empty without one).
  std::vector<Billboard> Billboards() const;
  bool HasBillboards() const;  // as !Billboards().empty(), without allocating

  // Loaded and ready per format, for the state dump.
  bool ReadyRewarded() const;
  bool ReadyInterstitial() const;
  bool ReadyBanner() const;
  bool ReadyMRec() const;
  bool ReadyAppOpen() const;
  bool BannerShown() const;
  bool MRecShown() const;
  // What the networks were told of the player's data-use answer, for the dump.
  struct ConsentSeen {
    bool mediation = false, inGame = false, audio = false;
    // The second network's live requests: "none", "personalised",
    // "non_personalised" or "mixed".
    const char* network = "none";
  };
  ConsentSeen Consent() const;

  // The networks' shared helpers.
  CallbackThread& worker() { return *worker_; }
  double now() const;
  // A routine of the stand-ins: stopped with the engine.
  static void Start(eng::Routine routine);

 private:
  eng::Routine CFullScreen(uint64_t serial);

  AdStandInConfig config_;
  struct FullScreen {
    FullScreenKind kind = FullScreenKind::None;
    uint64_t serial = 0;
    double shownAt = 0, seconds = 0;
    bool closableEarly = false, watched = false;
    std::function<void()> onWatched;
    std::function<void(bool)> onClosed;
  } full_;
  uint64_t serial_ = 0;
  float savedTimeScale_ = 1;

  std::unique_ptr<StandInMediation> mediation_;
  std::unique_ptr<StandInAdNetwork> network_;
  std::unique_ptr<StandInAttribution> attribution_;
  std::unique_ptr<StandInInGameAds> inGame_;
  std::unique_ptr<StandInAudioAds> audio_;
  int deliverySystem_ = 0;
  bool workerBehind_ = false;
  // Last, so it is joined first: its callbacks hold copies, never the networks.
  std::unique_ptr<CallbackThread> worker_;
};

// Identifiers and keys in logs: the last four characters only.
std::string Masked(const std::string& id);

}  // namespace platform
