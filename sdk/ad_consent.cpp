/*
 * Reads the consent flag from the store; while no store exists the answer is false, so callers
 * keep waiting.
 */
#include "sdk/ad_consent.h"

#include "progress/global_config.h"

bool AdConsentAnswered() {
  return GlobalConfig::instance && GlobalConfig::instance->isCacheIrcConsent;
}
