/*
 * Turns ad steps into named events for the attribution SDK. The fixed steps of interstitial and
 * rewarded ads go out as a bare name, while the custom events also carry text values such as the
 * ad type and the application version. Both kinds pass through a Send overload, which fetches the
 * SDK's shared instance on each call. No state is kept and no order between steps is checked, so
 * the caller decides when a step has happened.
 */
#include "game/sdk/apps_flyer_log_analytic.h"

#include <string>

#include "engine/app/application.h"
#include "platform/attribution_sdk.h"

namespace {

void Send(const std::string& name) {
  platform::AttributionSdk::Get().SendEvent(name, std::nullopt);
}
void Send(const std::string& name, platform::TextValues values) {
  platform::AttributionSdk::Get().SendEvent(name, std::move(values));
}

// Normal leaves the switch by its break, so it shares the final return with a value outside the
// enum: both give "normal".
const char* DifficultyName(LevelDifficulty d) {
  switch (d) {
    case LevelDifficulty::Easy: return "easy";
    case LevelDifficulty::Hard: return "hard";
    case LevelDifficulty::Normal: break;
  }
  return "normal";
}

}  // namespace

void AppsFlyerLogAnalytic::SendInterstitialAdCallEvent() {
  Send("af_inters_ad_eligible");
}
void AppsFlyerLogAnalytic::SendInterstitialAdApiCalledEvent() {
  Send("af_inters_api_called");
}
void AppsFlyerLogAnalytic::SendInterstitialAdDisplayedEvent() {
  Send("af_inters_displayed");
}
void AppsFlyerLogAnalytic::SendRewardedAdCallEvent() {
  Send("af_rewarded_ad_eligible");
}
void AppsFlyerLogAnalytic::SendRewardedAdApiCalledEvent() {
  Send("af_rewarded_api_called");
}
void AppsFlyerLogAnalytic::SendRewardedAdDisplayedEvent() {
  Send("af_rewarded_displayed");
}
void AppsFlyerLogAnalytic::SendRewardedAdCompleteEvent() {
  Send("af_rewarded_ad_completed");
}

void AppsFlyerLogAnalytic::SendAdShowMinorCustomEvent(const std::string& adType,
                                                      const std::string& where) {
  // The type and the place become part of the event name, so each pair is counted as its own
  // event: "inter" and "shop" give "vantor_game_ad_show_inter_shop".
  Send("vantor_game_ad_show_" + adType + "_" + where,
       {{"af_type", adType}, {"af_where", where}, {"app_version", eng::Application::version()}});
}

void AppsFlyerLogAnalytic::SendAdShowCustomEvent(const std::string& adType, int level,
                                                 LevelDifficulty difficulty,
                                                 const std::string& where) {
  // One name serves all types here; the details travel only as values, with numbers turned into
  // text.
  Send("vantor_game_ad_show", {{"af_type", adType},
                               {"af_level", std::to_string(level)},
                               {"af_difficulty", DifficultyName(difficulty)},
                               {"af_where", where},
                               {"app_version", eng::Application::version()}});
}

void AppsFlyerLogAnalytic::SendAdOpenCustomEvent(const std::string& adType) {
  Send("vantor_game_ad_opened_" + adType,
       {{"af_type", adType}, {"app_version", eng::Application::version()}});
}

void AppsFlyerLogAnalytic::SendAdCompleteCustomEvent(const std::string& adType) {
  Send("vantor_game_ad_complete_" + adType,
       {{"af_type", adType}, {"app_version", eng::Application::version()}});
}
