// Settings: built-in defaults, the table of settings, registration of the
// first object, and the end of the load.
#include <set>
#include <variant>

#include "app/dump/settings_json.h"
#include "progress_fixture.h"

namespace {

TEST_F(ProgressTest, BuiltInDefaults) {
  RemoteConfig* rc = MakeRemoteConfig();
  EXPECT_EQ(rc->StartCoin, 500);
  EXPECT_EQ(rc->Ad_DelayBetweenFS, 30);
  EXPECT_EQ(rc->winBonusCoin, 10);
  EXPECT_EQ(rc->loseBonusCoin, 3);
  EXPECT_EQ(rc->CoinSpawnRatio, 1.25f);
  EXPECT_EQ(rc->MrecBottomSpace, 60);
  EXPECT_EQ(rc->YSelected, 1);
  EXPECT_EQ(rc->TimeDelayNoThank, 5);
  EXPECT_EQ(rc->Ad_DelayBetweenRVAndFS, 15);
  EXPECT_EQ(rc->Ad_MaxGamesBetweenFS, 3);
  EXPECT_EQ(rc->atkPrice, 100);
  EXPECT_EQ(rc->lvLimitAtkPrice, 20);
  EXPECT_EQ(rc->LvShowRate, 2);
  EXPECT_EQ(rc->DailyGiftMode, 1);
  EXPECT_EQ(rc->LvShowDailyGift, 4);
  EXPECT_EQ(rc->ClampCoin, 0);
  EXPECT_EQ(rc->CollapBannerMode, 1);
  EXPECT_TRUE(rc->enableRemoteSync);
  EXPECT_TRUE(rc->LvDesign.empty());
  EXPECT_FALSE(rc->IsLoaded());
  EXPECT_TRUE(rc->configLvDesign.liLvData.empty());
}

TEST_F(ProgressTest, SettingsTableNamesEveryFieldOnce) {
  RemoteConfig* rc = MakeRemoteConfig();
  auto table = rc->Settings();
  const eng::Json dumped = app::SettingsJson(*rc);
  std::vector<RemoteSetting> builtIn =
      const_cast<RemoteConfig&>(RemoteConfig::BuiltIn()).Settings();
  ASSERT_EQ(table.size(), builtIn.size());
  const auto* begin = reinterpret_cast<const char*>(rc);
  std::set<std::string> names;
  std::set<const void*> fields;
  for (size_t i = 0; i < table.size(); ++i) {
    const RemoteSetting& s = table[i];
    const void* field = std::visit([](auto* f) -> const void* { return f; }, s.field);
    // A name of its own (the remote and cache key), a field of its own on this object.
    EXPECT_FALSE(s.name.empty());
    EXPECT_TRUE(names.insert(s.name).second) << s.name;
    EXPECT_TRUE(fields.insert(field).second) << s.name;
    const auto* at = static_cast<const char*>(field);
    EXPECT_TRUE(at >= begin && at < begin + sizeof(RemoteConfig)) << s.name << " is not per object";
    // The built-in default is given at creation: a registered object holds it.
    EXPECT_EQ(s.name, builtIn[i].name);
    ASSERT_EQ(s.field.index(), builtIn[i].field.index()) << s.name;
    std::visit([&](auto* f) { EXPECT_EQ(*f, *std::get<decltype(f)>(builtIn[i].field)) << s.name; },
               s.field);
    // The state dump shows every setting.
    EXPECT_TRUE(dumped.contains(s.name)) << s.name;
  }
  EXPECT_EQ(dumped.size(), table.size()) << "the dump shows a value that is no setting";
  // The load base's settings close the table, in its order.
  const std::vector<RemoteSetting> base = rc->RemoteConfigSDK::Settings();
  ASSERT_LE(base.size(), table.size());
  for (size_t i = 0; i < base.size(); ++i) {
    const RemoteSetting& s = table[table.size() - base.size() + i];
    EXPECT_EQ(s.name, base[i].name);
    EXPECT_EQ(s.field, base[i].field) << s.name;
  }
  // The table reaches the live fields.
  auto* start = rc->FindSetting(table, "StartCoin");
  ASSERT_NE(start, nullptr);
  *std::get<int*>(start->field) = 800;
  EXPECT_EQ(rc->StartCoin, 800);
  auto* ratio = rc->FindSetting(table, "CoinSpawnRatio");
  ASSERT_NE(ratio, nullptr);
  EXPECT_EQ(*std::get<float*>(ratio->field), 1.25f);
  auto* sync = rc->FindSetting(table, "enableRemoteSync");
  ASSERT_NE(sync, nullptr);
  EXPECT_TRUE(std::holds_alternative<bool*>(sync->field));
  EXPECT_TRUE(std::holds_alternative<std::string*>(rc->FindSetting(table, "LvDesign")->field));
  EXPECT_EQ(rc->FindSetting(table, "configLvDesign"), nullptr);
  EXPECT_EQ(rc->FindSetting(table, "loaded"), nullptr);
}

TEST_F(ProgressTest, FirstSettingsObjectStaysAndLaterCopiesGo) {
  RemoteConfig* first = MakeRemoteConfig("first");
  RemoteConfig* copy = MakeRemoteConfig("copy");
  EXPECT_EQ(RemoteConfig::instance, first);
  eng::Ref<eng::GameObject> copyObj(&copy->gameObject());
  Frames(3);
  EXPECT_FALSE(copyObj);
  EXPECT_EQ(RemoteConfig::instance, first);
  EXPECT_TRUE(first->IsLoaded());
  EXPECT_TRUE(first->gameObject().keepAlive());  // serves the play scene after the loading scene
}

TEST_F(ProgressTest, LoadEndsOnceWithTheBuiltInValues) {
  int raised = 0;
  RemoteConfigSDK::onLoaded.Subscribe([&] { ++raised; });
  RemoteConfig* rc = MakeRemoteConfig();
  Frames(1);  // Start
  Frames(1);
  EXPECT_TRUE(rc->IsLoaded());
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(rc->configLvDesign.liLvData.empty());

  // A second end changes nothing and does not parse the document again.
  rc->configLvDesign.liLvData.clear();
  rc->EndLoad(true);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(rc->configLvDesign.liLvData.empty());

  int late = 0;
  RemoteConfigSDK::onLoaded.Subscribe([&] { ++late; });
  Frames(5);
  EXPECT_EQ(late, 0);
}

TEST_F(ProgressTest, LoadedHandlersSeeTheDocumentBeforeTheFlag) {
  // The ads facade starts from this event; the level document is ready by
  // then, and the loaded flag follows the event.
  RemoteConfig* rc = MakeRemoteConfig();
  size_t levels = 0;
  bool loadedInHandler = true;
  RemoteConfigSDK::onLoaded.Subscribe([&] {
    levels = rc->configLvDesign.liLvData.size();
    loadedInHandler = rc->IsLoaded();
  });
  rc->EndLoad(true);
  EXPECT_GT(levels, 0u);
  EXPECT_FALSE(loadedInHandler);
  EXPECT_TRUE(rc->IsLoaded());
}

TEST_F(ProgressTest, SettingsObjectOnItsWayOutDoesNotBlockANewOne) {
  RemoteConfig* first = MakeRemoteConfig("first");
  eng::GameObject::Destroy(&first->gameObject());
  RemoteConfig* next = MakeRemoteConfig("next");  // same frame: the first is not live any more
  EXPECT_EQ(RemoteConfig::instance, next);
  eng::Ref<eng::GameObject> nextObj(&next->gameObject());
  Frames(2);
  EXPECT_TRUE(nextObj);
  EXPECT_EQ(RemoteConfig::instance, next);
  EXPECT_TRUE(next->IsLoaded());
}

TEST_F(ProgressTest, LoadWithoutRemoteSyncEndsAfterATenthOfASecond) {
  RemoteConfig* rc = MakeRemoteConfig();
  rc->enableRemoteSync = false;
  Frames(1, 0.05f);  // Start, wait begins
  Frames(1, 0.04f);
  EXPECT_FALSE(rc->IsLoaded());
  Frames(2, 0.04f);
  EXPECT_TRUE(rc->IsLoaded());
}

TEST_F(ProgressTest, LoadEndedByTheSceneIsNotRestartedAtStart) {
  int raised = 0;
  RemoteConfigSDK::onLoaded.Subscribe([&] { ++raised; });
  RemoteConfig* rc = MakeRemoteConfig();
  rc->EndLoad(false);  // a scene that needs the settings before its first frame
  EXPECT_TRUE(rc->IsLoaded());
  Frames(5);
  EXPECT_TRUE(rc->IsLoaded());
  EXPECT_EQ(raised, 1);
}

}  // namespace
