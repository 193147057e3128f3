// The stand-in ad networks from scripts: the "ads" step (what the networks
// do, from the next frame on) and the "ads" section of the state dump.
#include "app/script/ads_steps.h"

#include "app/dump/state_dump.h"
#include "app/script/scenario.h"
#include "engine/core/main_thread.h"
#include "game/sdk/ads_manager.h"
#include "platform/desktop/stand_in_ads.h"

namespace app {

void PostAdsSettings(const eng::Json& v) {
  eng::PostToMain([v] {
    auto& ads = platform::StandInAds::Current();
    // Read inside the task, not when posting, so two settings posted in a row build on each other
    // instead of the second undoing the first.
    platform::AdStandInConfig next = ads.config();
    std::string why;
    if (platform::ApplyAdStandInJson(v, next, why)) ads.SetConfig(next);
  });
}

namespace {

const bool kAdsStep = RegisterStep("ads", [](const eng::Json& v) -> StepParse {
  platform::AdStandInConfig check;
  std::string error;
  if (!platform::ApplyAdStandInJson(v, check, error)) return error;
  return MakeStep([v](StepContext& ctx) {
    if (ctx.note) ctx.note(kAdsNote, v);
    PostAdsSettings(v);
    return StepStatus::done();
  });
});

eng::Json AdsSection() {
  eng::Json j;
  AdsManager* ads = PersistentSingleton<AdsManager>::Existing();
  j["nextAdsTime"] = ads ? ads->nextAdsTime : 0.f;
  j["nextGameCount"] = ads ? ads->nextGameCount : 0;
  const platform::StandInAds* s = platform::StandInAds::Existing();
  j["showing"] = platform::FullScreenKindName(s ? s->showing() : platform::FullScreenKind::None);
  j["countdown"] = s ? s->countdown() : 0.0;
  j["banner"] = s && s->BannerShown();
  j["mrec"] = s && s->MRecShown();
  j["ready"] = {{"rewarded", s && s->ReadyRewarded()},
                {"interstitial", s && s->ReadyInterstitial()},
                {"banner", s && s->ReadyBanner()},
                {"mrec", s && s->ReadyMRec()},
                {"app_open", s && s->ReadyAppOpen()}};
  if (s) {
    const platform::StandInAds::ConsentSeen c = s->Consent();
    j["consent"] = {{"mediation", c.mediation},
                    {"network", c.network},
                    {"in_game", c.inGame},
                    {"audio", c.audio}};
  }
  return j;
}

const bool kAdsSection = RegisterDumpSection("ads", AdsSection);

}  // namespace
}  // namespace app
