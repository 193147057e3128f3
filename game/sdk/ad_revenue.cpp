/*
 * Turns each ad impression that earned money into two reports, an "ad_impression" analytics event
 * and an attribution row, both marked as US dollars. The mediation and second-network functions
 * build their own event fields, while the two partners share Report. Nothing is stored or
 * deduplicated here, so calling a function twice for one impression counts its revenue twice.
 */
#include "game/sdk/ad_revenue.h"

#include "engine/core/main_thread.h"
#include "platform/analytics.h"
#include "platform/attribution_sdk.h"

namespace ad_revenue {

namespace {

using platform::AnalyticsParam;

void Attribution(const std::string& network, platform::MediationNetwork type, double revenue,
                 platform::TextValues extras) {
  platform::AttributionSdk::Get().LogAdRevenue(network, type, revenue, "USD", extras);
}

// The partners' and the second network's rows share this shape.
void Report(const std::string& source, const std::string& cloudFormat, double value,
            const std::string& network, platform::MediationNetwork type,
            const std::string& extraFormat) {
  // Covers ReportInGame and ReportAudio, which have no main-thread check of their own.
  ENG_ASSERT_MAIN_THREAD();
  platform::Analytics::Get().LogEvent(
      "ad_impression",
      {AnalyticsParam::Text("ad_source", source), AnalyticsParam::Text("ad_format", cloudFormat),
       AnalyticsParam::Float("value", value), AnalyticsParam::Text("currency", "USD")});
  Attribution(network, type, value, {{"ad_format", extraFormat}});
}

}  // namespace

// One million micros is one unit, so 2500000 gives about 2.5. The product is taken in single
// precision and only then widened, which keeps about seven significant digits: 16777217 micros
// already becomes 16777216 before scaling.
double FromMicros(int64_t micros) {
  return static_cast<double>(static_cast<float>(micros) * 0.000001f);
}

void ReportImpression(const platform::ImpressionData& impression) {
  ENG_ASSERT_MAIN_THREAD();
  // Without a revenue figure neither report is sent; a figure of 0 that is present still goes to
  // both.
  if (!impression.revenue) return;
  const double revenue = *impression.revenue;
  platform::Analytics::Get().LogEvent(
      "ad_impression",
      {AnalyticsParam::Text("ad_platform", "ironSource"),
       AnalyticsParam::Text("ad_source", impression.adNetwork),
       AnalyticsParam::Text("ad_unit_name", impression.instanceName),
       AnalyticsParam::Text("ad_format", impression.adUnit),
       AnalyticsParam::Float("value", revenue), AnalyticsParam::Text("currency", "USD")});
  Attribution(impression.adNetwork, platform::MediationNetwork::IronSource, revenue,
              {{"ad_unit_name", impression.instanceName}, {"ad format", impression.adUnit}});
}

void ReportAdmobPaid(const std::string& adFormat, const platform::AdValue& value) {
  // The report is in US dollars whatever currency the network named.
  ENG_ASSERT_MAIN_THREAD();
  const double revenue = FromMicros(value.valueMicros);
  platform::Analytics::Get().LogEvent(
      "ad_impression",
      {AnalyticsParam::Text("ad_source", "admob"), AnalyticsParam::Text("ad_format", adFormat),
       AnalyticsParam::Text("currency", "USD"), AnalyticsParam::Float("value", revenue)});
  Attribution("Admob", platform::MediationNetwork::GoogleAdMob, revenue, {{"ad_format", adFormat}});
}

// The same format text goes into the event and the attribution row.
void ReportInGame(const platform::InGameImpression& impression) {
  const std::string format = platform::InGameAdFormatText(impression.adFormat);
  Report("gadsme", format, impression.netRevenue, "gadsme", platform::MediationNetwork::Custom,
         format);
}

// The placement type reaches only the analytics event; the attribution row carries the fixed text
// "odeeo_audio" for every placement.
void ReportAudio(const platform::AudioImpression& impression) {
  Report("odeeo", platform::AudioPlacementTypeName(impression.placementType),
         impression.payableAmount, "odeeo", platform::MediationNetwork::Custom, "odeeo_audio");
}

}  // namespace ad_revenue
