// The ad-revenue report: "ad_impression" to the cloud analytics client, then
// the attribution SDK's ad-revenue call, always in US dollars. Every revenue
// source (mediation, second network, in-game and audio partners) sends it.
// Main thread.
#pragma once
#include <cstdint>
#include <string>

#include "platform/ad_network_sdk.h"
#include "platform/audio_ads_sdk.h"
#include "platform/in_game_ads_sdk.h"
#include "platform/mediation_sdk.h"

namespace ad_revenue {

// A paid value in millionths as the second network's revenue: the product is
// taken in single precision, then widened (2000 -> 0.0020000000949949026).
double FromMicros(int64_t micros);

// Mediation impression; nothing is sent when it carries no revenue.
void ReportImpression(const platform::ImpressionData& impression);
// Second network paid event; adFormat "mrec_banner", "app_open_ads" or "collapsible_banner".
void ReportAdmobPaid(const std::string& adFormat, const platform::AdValue& value);
void ReportInGame(const platform::InGameImpression& impression);
void ReportAudio(const platform::AudioImpression& impression);

}  // namespace ad_revenue
