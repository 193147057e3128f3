/*
 * Static forwarders between the ads code and one shared ILogAnalytic sink. Each logging call first
 * makes sure that the sink exists, then hands its arguments to the matching Send method, so
 * callers need no set-up call. The main-thread assertion sits in that first step and so covers the
 * logging calls too. Placement names are cleaned on the way through, while ad types and level data
 * pass unchanged.
 */
#include "game/sdk/log_analytic.h"

#include "engine/core/main_thread.h"
#include "game/sdk/apps_flyer_log_analytic.h"
#include "game/sdk/vsdk_services.h"

void LogAnalytic::InitAnalyticIfNeeded() {
  ENG_ASSERT_MAIN_THREAD();
  // Check and creation take no lock; the main-thread rule asserted above is what keeps this to one
  // sink.
  if (!_analytic) _analytic = std::make_unique<AppsFlyerLogAnalytic>();
}

void LogAnalytic::LogInterstitialAdCallEvent() {
  InitAnalyticIfNeeded();
  _analytic->SendInterstitialAdCallEvent();
}
void LogAnalytic::LogInterstitialAdApiCalledEvent() {
  InitAnalyticIfNeeded();
  _analytic->SendInterstitialAdApiCalledEvent();
}
void LogAnalytic::LogInterstitialAdDisplayedEvent() {
  InitAnalyticIfNeeded();
  _analytic->SendInterstitialAdDisplayedEvent();
}
void LogAnalytic::LogRewardedAdCallEvent() {
  InitAnalyticIfNeeded();
  _analytic->SendRewardedAdCallEvent();
}
void LogAnalytic::LogRewardedAdApiCalledEvent() {
  InitAnalyticIfNeeded();
  _analytic->SendRewardedAdApiCalledEvent();
}
void LogAnalytic::LogRewardedAdDisplayedEvent() {
  InitAnalyticIfNeeded();
  _analytic->SendRewardedAdDisplayedEvent();
}
void LogAnalytic::LogRewardedAdCompleteEvent() {
  InitAnalyticIfNeeded();
  _analytic->SendRewardedAdCompleteEvent();
}
void LogAnalytic::LogAdShowMinorCustomEvent(const std::string& adType, const std::string& where) {
  InitAnalyticIfNeeded();
  // For example " Boss Win " goes out as "boss_win", "boss-win" as "invalid_name" and an empty
  // name as "not_specified".
  _analytic->SendAdShowMinorCustomEvent(adType, VSDKServices::ValidateEventName(where));
}
void LogAnalytic::LogAdShowCustomEvent(const std::string& adType, int level,
                                       LevelDifficulty difficulty, const std::string& where) {
  InitAnalyticIfNeeded();
  _analytic->SendAdShowCustomEvent(adType, level, difficulty,
                                   VSDKServices::ValidateEventName(where));
}
void LogAnalytic::LogAdOpenCustomEvent(const std::string& adType) {
  InitAnalyticIfNeeded();
  _analytic->SendAdOpenCustomEvent(adType);
}
void LogAnalytic::LogAdCompleteCustomEvent(const std::string& adType) {
  InitAnalyticIfNeeded();
  _analytic->SendAdCompleteCustomEvent(adType);
}
