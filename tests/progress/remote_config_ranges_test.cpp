// Remote and cached values outside a setting's sane range: never applied,
// one warning per setting, the built-in value instead, and not cached.
#include "remote_load_fixture.h"

namespace {

int WarningsAbout(const std::string& setting) {
  int n = 0;
  for (auto& l : eng::Log::TakeCaptured())
    n += l.level == eng::LogLevel::Warning && l.text.find("is outside") != std::string::npos &&
         l.text.find(setting) != std::string::npos;
  return n;
}

TEST_F(RemoteLoadTest, OutOfRangeValuesGetTheBuiltInOnceWarnedAndUncached) {
  server.Serve(200, R"({"StartCoin": "-100", "winBonusCoin": "-5", "loseBonusCoin": "-1",
      "LvShowRate": "2147483647", "Settings": {"StartCoin": -7, "TimeDelayNoThank": 1e6},
      "LvShowDailyGift": "1000000", "CoinSpawnRatio": "0"})");
  RemoteConfig* rc = Launch();
  ASSERT_EQ(LastFetch().status, platform::LastFetchStatus::Success);
  struct Case {
    const char* name;
    double got, builtIn;
  } const cases[] = {
      {"StartCoin", double(rc->StartCoin), 500},     {"winBonusCoin", rc->winBonusCoin, 10},
      {"loseBonusCoin", rc->loseBonusCoin, 3},       {"LvShowRate", double(rc->LvShowRate), 2},
      {"TimeDelayNoThank", rc->TimeDelayNoThank, 5},
  };
  const auto lines = eng::Log::TakeCaptured();
  for (const Case& c : cases) {
    EXPECT_EQ(c.got, c.builtIn) << c.name;
    EXPECT_EQ(prefs().GetFloat(std::string("rc_") + c.name, float(c.builtIn)), float(c.builtIn))
        << c.name;
    int warnings = 0;
    for (auto& l : lines)
      warnings += l.level == eng::LogLevel::Warning &&
                  l.text.find(std::string(" ") + c.name + " ") != std::string::npos &&
                  l.text.find("is outside") != std::string::npos;
    EXPECT_EQ(warnings, 1) << c.name << ": sent twice or once, warned once";
  }
  EXPECT_EQ(prefs().GetInt("rc_StartCoin"), 500);
  EXPECT_EQ(prefs().GetInt("rc_LvShowRate"), 2);
  // The edges of a range are in it.
  EXPECT_EQ(rc->LvShowDailyGift, 1000000);
  EXPECT_EQ(rc->CoinSpawnRatio, 0.f);
}

TEST_F(RemoteLoadTest, OutOfRangeCachedValueIsNotAppliedEither) {
  // Cached by a build that took any value; the server is down this launch.
  prefs().SetInt("rc_StartCoin", -50);
  prefs().SetFloat("rc_winBonusCoin", 2.5f);
  server.Serve(500, "{}");
  RemoteConfig* rc = Launch();
  EXPECT_EQ(rc->StartCoin, 500);
  EXPECT_EQ(rc->winBonusCoin, 2.5f);
  EXPECT_EQ(WarningsAbout("StartCoin"), 1);
}

}  // namespace
