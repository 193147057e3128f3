#include "game/sdk/ad_consent.h"

#include "game/progress/global_config.h"

bool AdConsentAnswered() {
  return GlobalConfig::instance && GlobalConfig::instance->isCacheIrcConsent;
}
