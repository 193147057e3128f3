// The built game, headless, through tests/scenarios/ads_rewarded.json: a unit
// bought by a rewarded ad watched to the end, one closed early, then the
// claim x2 of the result screen, with coins and ad events checked in order.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/app/run_game.h"

namespace {

using Names = std::vector<std::string>;

int Allies(const eng::Json& dump) {
  int n = 0;
  for (const auto& u : dump["battle"]["units"]) n += u["side"] == "ALLY";
  return n;
}

double Coin(const eng::Json& dump) {
  return dump["prefs"]["coin"]["value"].get<double>();
}

// Named attribution events of `to` that `from` did not have yet.
Names NamedSince(const eng::Json& from, const eng::Json& to) {
  Names out;
  const auto& ev = to["events"];
  for (size_t i = from["events"].size(); i < ev.size(); ++i)
    if (ev[i]["sink"] == "attribution" && ev[i]["name"] != "ad_revenue")
      out.push_back(ev[i]["name"]);
  return out;
}

TEST(AdsScenario, RewardedBuyAndClaimPayOnlyWatchedAds) {
  testing_app::TempDir dir;
  auto r = testing_app::RunGame({"--headless", "--seed", "3", "--script",
                                 std::string(FC_SOURCE_DIR) + "/tests/scenarios/ads_rewarded.json",
                                 "--data-dir", dir.File("data"), "--dump-state",
                                 dir.File("dump.jsonl"), "--log-level", "error"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
  std::map<std::string, eng::Json> d;
  for (auto& j : testing_app::ReadDumps(dir.File("dump.jsonl"))) d[j["label"]] = j;
  for (const char* label :
       {"start", "watching", "bought", "closedEarly", "result", "claiming", "claimed"})
    ASSERT_TRUE(d.count(label)) << label;

  EXPECT_TRUE(d["start"]["ads"]["ready"]["rewarded"].get<bool>());
  const int allies = Allies(d["start"]);

  // Watched: the unit comes once the video has played, at no coin cost.
  EXPECT_EQ(d["watching"]["ads"]["showing"], "rewarded");
  EXPECT_EQ(Allies(d["watching"]), allies);
  EXPECT_EQ(d["bought"]["ads"]["showing"], "none");
  EXPECT_EQ(Allies(d["bought"]), allies + 1);
  EXPECT_EQ(Coin(d["bought"]), 50);
  EXPECT_EQ(NamedSince(d["start"], d["bought"]),
            (Names{"af_rewarded_ad_eligible", "vantor_game_ad_show_rewarded_video_not_specified",
                   "vantor_game_ad_show", "af_rewarded_displayed",
                   "vantor_game_ad_opened_rewarded_video", "af_rewarded_ad_completed",
                   "vantor_game_ad_complete_rewarded_video", "af_rewarded_api_called"}));

  // Closed early: no unit and no completed event.
  EXPECT_EQ(Allies(d["closedEarly"]), allies + 1);
  EXPECT_EQ(NamedSince(d["bought"], d["closedEarly"]),
            (Names{"af_rewarded_ad_eligible", "vantor_game_ad_show_rewarded_video_not_specified",
                   "vantor_game_ad_show", "af_rewarded_displayed",
                   "vantor_game_ad_opened_rewarded_video", "af_rewarded_api_called"}));

  // Claim x2: the bonus shown while the video plays is credited after it.
  const eng::Json& result = d["claiming"]["popups"];
  ASSERT_FALSE(result.empty());
  ASSERT_EQ(result[0]["template"], "uiResult");
  EXPECT_EQ(d["claiming"]["ads"]["showing"], "rewarded");
  const double bonus = result[0]["coinBonus"].get<double>();
  EXPECT_GT(bonus, 0);
  EXPECT_EQ(Coin(d["claiming"]), Coin(d["result"]));
  EXPECT_EQ(Coin(d["claimed"]), Coin(d["result"]) + bonus);
  const Names claim = NamedSince(d["result"], d["claimed"]);
  ASSERT_GE(claim.size(), 7u);
  EXPECT_EQ(claim[0], "af_rewarded_ad_eligible");
  EXPECT_EQ(claim[5], "af_rewarded_ad_completed");

  // Every paid impression was reported to both services, the cloud one first.
  const auto& ev = d["claimed"]["events"];
  int cloud = 0, attribution = 0;
  for (size_t i = 0; i < ev.size(); ++i) {
    if (ev[i]["name"] == "ad_impression") {
      ++cloud;
      ASSERT_LT(i + 1, ev.size());
      EXPECT_EQ(ev[i + 1]["name"], "ad_revenue");
    }
    attribution += ev[i]["name"] == "ad_revenue";
  }
  EXPECT_GT(cloud, 0);
  EXPECT_EQ(cloud, attribution);
}

}  // namespace
