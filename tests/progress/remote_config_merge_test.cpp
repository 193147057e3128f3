// The merge of a fetched template into the settings: plain keys by type,
// keys excluded for new users, settings groups with their prefixes, and
// values that do not fit, then the cache written after a successful fetch.
#include <functional>

#include "remote_load_fixture.h"

namespace {

// Serves JSON templates to a full launch and checks the settings that RemoteConfig holds
// afterwards. A MergeCase pairs a template with a check, and MergeTest runs it on a fresh fixture,
// so a value that was refused or skipped shows up as the default, such as 500 for StartCoin. Two
// further tests cover the log line for unknown names and a level document that lasts into the next
// launch through the preferences.
struct MergeCase {
  const char* name;
  const char* templateJson;
  std::function<void(const RemoteConfig&)> check;
};

// Values may come as text or as plain JSON numbers. In the 32-bit case, 4294967297 is 2^32 + 1, so
// its low 32 bits leave 1.
const MergeCase kMergeCases[] = {
    {"plain keys by type",
     R"({"StartCoin": "800", "CoinSpawnRatio": "1.5", "IdMRecADR": "mrec-1", "LvShowRate": 6})",
     [](const RemoteConfig& rc) {
       EXPECT_EQ(rc.StartCoin, 800);
       EXPECT_EQ(rc.CoinSpawnRatio, 1.5f);
       EXPECT_EQ(rc.IdMRecADR, "mrec-1");
       EXPECT_EQ(rc.LvShowRate, 6);
     }},
    {"int keeps the low 32 bits of a 64-bit value", R"({"StartCoin": "4294967297"})",
     [](const RemoteConfig& rc) { EXPECT_EQ(rc.StartCoin, 1); }},
    {"bool is true only for 1", R"({"enableRemoteSync": "2"})",
     [](const RemoteConfig& rc) { EXPECT_FALSE(rc.enableRemoteSync); }},
    {"values that do not convert keep theirs, the rest apply",
     R"({"StartCoin": "lots", "atkPrice": "1e999", "ClampCoin": "2.5", "winBonusCoin": "2.5e1",
         "LvShowRate": "7"})",
     [](const RemoteConfig& rc) {
       EXPECT_EQ(rc.StartCoin, 500);
       // 1e999 is beyond the range of a float, so the default stays.
       EXPECT_EQ(rc.atkPrice, 100);
       EXPECT_EQ(rc.ClampCoin, 0);
       // The exponent form is accepted: 2.5e1 is 25.
       EXPECT_EQ(rc.winBonusCoin, 25);
       EXPECT_EQ(rc.LvShowRate, 7);
     }},
    {"NewUserParams skips the keys it names, wherever it stands",
     R"({"StartCoin": "800", "LvShowRate": "5", "DailyGiftMode": "0",
         "NewUserParams": "StartCoin,LvShowRate"})",
     [](const RemoteConfig& rc) {
       EXPECT_EQ(rc.NewUserParams, "StartCoin,LvShowRate");
       // The list stands last in the template and still holds StartCoin back, so it has to be
       // known before other keys are applied.
       EXPECT_EQ(rc.StartCoin, 500);
       EXPECT_EQ(rc.LvShowRate, 2);
       EXPECT_EQ(rc.DailyGiftMode, 0);
     }},
    {"NewUserParams matches substrings",
     R"({"NewUserParams": "MyStartCoins", "StartCoin": "800", "atkPrice": "50"})",
     [](const RemoteConfig& rc) {
       // The setting's name is searched for inside the whole text, which is not split at commas:
       // "MyStartCoins" contains "StartCoin" and blocks it, while atkPrice is not found and
       // becomes 50.
       EXPECT_EQ(rc.StartCoin, 500);
       EXPECT_EQ(rc.atkPrice, 50);
     }},
    {"a Settings group sets its members",
     R"({"Settings": "{\"LvShowRate\": 5, \"DailyGiftMode\": 0}"})",
     [](const RemoteConfig& rc) {
       EXPECT_EQ(rc.LvShowRate, 5);
       EXPECT_EQ(rc.DailyGiftMode, 0);
     }},
    {"a group's key without Settings prefixes its members",
     R"({"AdSettings": {"_DelayBetweenFS": 45, "_MaxGamesBetweenFS": "4"}})",
     [](const RemoteConfig& rc) {
       // "AdSettings" without "Settings" leaves "Ad", and "Ad" + "_DelayBetweenFS" names the
       // setting. For the plain "Settings" key the prefix is empty.
       EXPECT_EQ(rc.Ad_DelayBetweenFS, 45);
       EXPECT_EQ(rc.Ad_MaxGamesBetweenFS, 4);
     }},
    {"group members: no fractions for ints, no JSON booleans for bools",
     R"({"Settings": {"LvShowRate": 2.5, "enableRemoteSync": false, "StartCoin": "900",
                      "CoinSpawnRatio": 2}})",
     [](const RemoteConfig& rc) {
       EXPECT_EQ(rc.LvShowRate, 2);
       // A JSON false is not converted, so the default of true stays.
       EXPECT_TRUE(rc.enableRemoteSync);
       EXPECT_EQ(rc.StartCoin, 900);
       EXPECT_EQ(rc.CoinSpawnRatio, 2.f);
     }},
    {"NewUserParams skips group members by full name",
     R"({"NewUserParams": "Ad_DelayBetweenFS", "AdSettings": {"_DelayBetweenFS": 45,
         "_DelayBetweenRVAndFS": 20}})",
     [](const RemoteConfig& rc) {
       // The list is compared with the prefixed name. Ad_DelayBetweenRVAndFS does not occur in it
       // and is set to 20.
       EXPECT_EQ(rc.Ad_DelayBetweenFS, 30);
       EXPECT_EQ(rc.Ad_DelayBetweenRVAndFS, 20);
     }},
    {"a group that is no JSON object is skipped", R"({"Settings": "[5, 0]", "StartCoin": "800"})",
     [](const RemoteConfig& rc) {
       // "[5, 0]" is valid JSON but an array; only this key is dropped, and StartCoin still
       // applies.
       EXPECT_EQ(rc.LvShowRate, 2);
       EXPECT_EQ(rc.StartCoin, 800);
     }},
    {"keys that name no setting are ignored", R"({"Bogus": "1", "StartCoin": "800"})",
     [](const RemoteConfig& rc) { EXPECT_EQ(rc.StartCoin, 800); }},
};

// GoogleTest finds this by argument-dependent lookup and prints the case name; otherwise it would
// dump the struct's bytes.
void PrintTo(const MergeCase& c, std::ostream* os) {
  *os << c.name;
}

class MergeTest : public RemoteLoadTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeTest, AppliesTheRulesAndCachesEverySetting) {
  server.Serve(200, GetParam().templateJson);
  RemoteConfig* rc = Launch();
  // Checked before the values, since a failed fetch also leaves defaults and could pass for a
  // skipped key.
  EXPECT_EQ(LastFetch().status, platform::LastFetchStatus::Success) << LastFetch().failureReason;
  GetParam().check(*rc);
  // Every setting is cached after a successful fetch, sent or not.
  for (const RemoteSetting& s : rc->Settings())
    EXPECT_TRUE(prefs().HasKey(std::string("rc_") + s.name)) << s.name;
  EXPECT_EQ(prefs().GetInt("rc_StartCoin"), rc->StartCoin);
  EXPECT_EQ(prefs().GetInt("rc_enableRemoteSync"), rc->enableRemoteSync ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Template, MergeTest, ::testing::ValuesIn(kMergeCases),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so "plain
                           // keys by type" becomes "plain_keys_by_type".
                           std::string n;
                           for (const char* c = info.param.name; *c; ++c)
                             n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return n;
                         });

TEST_F(RemoteLoadTest, UnknownKeysGetOneLogLine) {
  server.Serve(200, R"({"Bogus": "1", "Other": "2", "Settings": {"Nope": 1}, "StartCoin": "8"})");
  Launch();
  int lines = 0;
  for (auto& l : eng::Log::TakeCaptured())
    if (l.text.find("name no setting") != std::string::npos) {
      ++lines;
      EXPECT_NE(l.text.find("Bogus, Other, Nope"), std::string::npos) << l.text;
    }
  // Without this count the test would pass when no such line was logged, as the check inside the
  // loop would not run.
  EXPECT_EQ(lines, 1);
}

TEST_F(RemoteLoadTest, RemoteLevelDesignIsCachedForTheNextLaunch) {
  // The shipped document narrowed to its first three levels.
  auto text = eng::Resources::LoadText("Configs/LvDesign");
  ASSERT_TRUE(text);
  nlohmann::json doc = nlohmann::json::parse(*text);
  // Needs at least three levels in the shipped document, or begin() + 3 would lie past the end.
  doc["liLvData"].erase(doc["liLvData"].begin() + 3, doc["liLvData"].end());
  const std::string design = doc.dump();
  server.Serve(200, nlohmann::json{{"LvDesign", design}}.dump());
  RemoteConfig* rc = Launch();
  EXPECT_EQ(rc->configLvDesign.liLvData.size(), 3u);
  EXPECT_EQ(prefs().GetString("rc_LvDesign"), design);

  // Next launch, server down: the cached document, before any fetch.
  EndLaunch();
  server.Serve(500, "down");
  // The old pointer belongs to the launch that ended, so rc is taken anew.
  rc = Launch();
  EXPECT_EQ(LastFetch().status, platform::LastFetchStatus::Failure);
  EXPECT_EQ(rc->LvDesign, design);
  EXPECT_EQ(rc->configLvDesign.liLvData.size(), 3u);
}

}  // namespace
