/*
 * Keeps the player's ad consent in two places: the flag in GlobalConfig says whether there is an
 * answer, the stored irc_consent value says which. Both must agree on yes before a request or an
 * SDK is told yes, so a missing GlobalConfig counts as no.
 */
#include "game/sdk/ad_consent.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/progress/game_define.h"
#include "game/progress/global_config.h"
#include "game/sdk/ads_manager.h"
#include "platform/audio_ads_sdk.h"
#include "platform/in_game_ads_sdk.h"
#include "platform/mediation_sdk.h"

bool AdConsentAnswered() {
  return GlobalConfig::instance && GlobalConfig::instance->isCacheIrcConsent;
}

bool AdConsentGiven() {
  // Any stored value but 1 (a damaged store too) reads as no.
  return AdConsentAnswered() && eng::Prefs::Get().GetInt(GameDefine::irc_consent, 0) == 1;
}

platform::AdRequest ConsentAdRequest() {
  platform::AdRequest request;
  if (!AdConsentGiven()) request.extras.emplace_back("npa", "1");
  return request;
}

void TellSdksAdConsent() {
  const bool given = AdConsentGiven();
  platform::MediationSdk::Get().SetConsent(given);
  platform::InGameAdsSdk::Get().SetConsent(given);
  platform::AudioAdsSdk::Get().SetConsent(given);
}

void ChangeAdConsent(bool given) {
  eng::Prefs& store = eng::Prefs::Get();
  store.SetInt(GameDefine::irc_consent, given ? 1 : 0);
  store.SetInt(GameDefine::is_cache_irc_consent, 1);
  // Must come before TellSdksAdConsent: AdConsentGiven checks this flag first, so with it still
  // false a yes just stored would go out as a no.
  if (GlobalConfig::instance) GlobalConfig::instance->isCacheIrcConsent = true;
  eng::LogInfo("consent", "changed to {}", given ? "yes" : "no");
  TellSdksAdConsent();
  if (AdsManager* ads = PersistentSingleton<AdsManager>::Existing()) ads->OnAdConsentChanged();
}
