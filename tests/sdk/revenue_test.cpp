// The ad-revenue report of every source: both calls, their values and the
// conversions of paid values in millionths.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/sdk/ad_revenue.h"
#include "platform/desktop/analytics_desktop.h"
#include "tests/sdk/ads_fixture.h"

namespace {

// Runs the ad_revenue report functions against a journal and reads back what each one sent. The
// fixture installs a DesktopAnalytics, creates the engine after it and takes both down in reverse
// order. One report is expected to leave two events, the cloud one first and the attribution one
// second, with the same value in both; an impression with no revenue leaves none.
class RevenueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto j = std::make_unique<platform::DesktopAnalytics>("");
    // Taken before the move, after which j is empty; ownership goes to Analytics and the tests
    // only read through this pointer.
    journal = j.get();
    platform::Analytics::Install(std::move(j));
    engine = std::make_unique<eng::Engine>();
  }
  void TearDown() override {
    engine.reset();
    platform::Analytics::Install(nullptr);
  }
  std::unique_ptr<eng::Engine> engine;
  platform::DesktopAnalytics* journal = nullptr;
};

TEST(AdRevenue, MillionthsWidenTheSinglePrecisionProduct) {
  EXPECT_EQ(ad_revenue::FromMicros(1500000), 1.5);
  // 2000 millionths comes out in single precision, whose nearest value to 0.002 is about
  // 0.002000000095, and widening to double keeps that error. 1.5 has an exact float form, so the
  // check above shows none.
  EXPECT_EQ(ad_revenue::FromMicros(2000), 0.0020000000949949026);
  EXPECT_NE(ad_revenue::FromMicros(2000), 0.002);
  EXPECT_EQ(ad_revenue::FromMicros(0), 0.0);
}

TEST_F(RevenueTest, EachSourceSendsBothCallsInUsDollars) {
  struct Case {
    const char* source;
    std::function<void()> report;
    std::vector<std::pair<std::string, std::string>> cloudText;
    double value;
    const char* network;
    const char* mediation;
    std::vector<std::pair<std::string, std::string>> extras;
  };
  const Case cases[] = {
      {"mediation",
       [] {
         ad_revenue::ReportImpression({"NetA", "Inst 1", "rewarded_video", 0.002});
       },
       {{"ad_platform", "ironSource"},
        {"ad_source", "NetA"},
        {"ad_unit_name", "Inst 1"},
        {"ad_format", "rewarded_video"},
        {"currency", "USD"}},
       0.002,
       "NetA",
       "ironsource",
       {{"ad_unit_name", "Inst 1"}, {"ad format", "rewarded_video"}}},
      {"mrec, reported in euros",
       [] {
         ad_revenue::ReportAdmobPaid("mrec_banner", {1500000, "EUR"});
       },
       {{"ad_source", "admob"}, {"ad_format", "mrec_banner"}, {"currency", "USD"}},
       1.5,
       "Admob",
       "google_admob",
       {{"ad_format", "mrec_banner"}}},
      {"in-game",
       [] {
         ad_revenue::ReportInGame({0.004, platform::InGameAdFormat::Billboard});
       },
       {{"ad_source", "gadsme"}, {"ad_format", "billboard"}, {"currency", "USD"}},
       0.004,
       "gadsme",
       "custom",
       {{"ad_format", "billboard"}}},
      {"audio",
       [] {
         // The format differs by sink: AudioIconAd in the cloud event, odeeo_audio in the
         // attribution one.
         ad_revenue::ReportAudio({0.01, platform::AudioPlacementType::AudioIconAd});
       },
       {{"ad_source", "odeeo"}, {"ad_format", "AudioIconAd"}, {"currency", "USD"}},
       0.01,
       "odeeo",
       "custom",
       {{"ad_format", "odeeo_audio"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // The journal keeps growing across the cases, so each one reads only from its own mark.
    const size_t mark = journal->events().size();
    c.report();
    const auto& ev = journal->events();
    // Exactly two: an extra or a missing event stops the test here, before the indexing below.
    ASSERT_EQ(ev.size(), mark + 2);
    const auto& cloud = ev[mark];
    const auto& attribution = ev[mark + 1];
    EXPECT_EQ(cloud.sink, "cloud");
    EXPECT_EQ(cloud.name, "ad_impression");
    for (auto& [k, v] : c.cloudText) EXPECT_EQ(TextParam(cloud, k), v) << k;
    // Compared exactly: 0.002 given as a double must arrive as that same double, without the float
    // step seen in FromMicros.
    EXPECT_EQ(FloatParam(cloud, "value"), c.value);
    EXPECT_EQ(attribution.sink, "attribution");
    EXPECT_EQ(TextParam(attribution, "network"), c.network);
    EXPECT_EQ(TextParam(attribution, "mediation"), c.mediation);
    EXPECT_EQ(FloatParam(attribution, "revenue"), c.value);
    EXPECT_EQ(TextParam(attribution, "currency"), "USD");
    for (auto& [k, v] : c.extras) EXPECT_EQ(TextParam(attribution, k), v) << k;
  }
}

TEST_F(RevenueTest, AnImpressionWithoutRevenueSendsNothing) {
  ad_revenue::ReportImpression({"NetA", "Inst 1", "interstitial", std::nullopt});
  EXPECT_TRUE(journal->events().empty());
}

}  // namespace
