// The load around the merge: the readiness check, the cache round trip, the
// first end winning over a late fetch, and a launch without an endpoint.
#include "remote_load_fixture.h"

namespace {

// Follows a load from the readiness answer of FirebaseSDK to the values in RemoteConfig, with the
// fixture's server, the cached preferences or the defaults as the source. Cached values sit in the
// preferences under the setting's name with "rc_" in front. The tests use 500, the default of
// StartCoin, against 700 from the cache and 800 from the server to tell which source won. Once a
// load has ended, neither a late fetch nor a late subscriber gets anything from it.
TEST_F(RemoteLoadTest, ReadinessAnswersOnALaterFrameOnce) {
  auto* sdk = eng::GameObject::Create("FirebaseSDK")->AddComponent<FirebaseSDK>();
  auto* copy = eng::GameObject::Create("FirebaseSDK copy")->AddComponent<FirebaseSDK>();
  // The Ref turns false once its object is destroyed, whereas the raw copy pointer would dangle by
  // the check below.
  eng::Ref<eng::GameObject> copyObj(&copy->gameObject());
  std::vector<bool> answers;
  sdk->onInitialized.Subscribe([&](bool ok) { answers.push_back(ok); });
  Frames(1);  // Start: the check begins
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(FirebaseSDK::firebaseStatus, FirebaseStatus::INIT);
  Frames(3);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(FirebaseSDK::firebaseStatus, FirebaseStatus::READY);
  EXPECT_EQ(FirebaseSDK::instance, sdk);
  EXPECT_FALSE(copyObj);
}

TEST_F(RemoteLoadTest, SettingsMadeAfterTheReadinessAnswerStillLoad) {
  server.Serve(200, R"({"StartCoin": "800"})");
  eng::GameObject::Create("FirebaseSDK")->AddComponent<FirebaseSDK>();
  // The answer has gone out before the settings exist, so a load that only waited for the event
  // would never end.
  ASSERT_TRUE(RunUntil([] { return FirebaseSDK::firebaseStatus == FirebaseStatus::READY; }));
  RemoteConfig* rc = MakeRemoteConfig();
  ASSERT_TRUE(RunUntil([&] { return rc->IsLoaded(); }));
  EXPECT_EQ(rc->StartCoin, 800);
}

TEST_F(RemoteLoadTest, WithoutAnEndpointTheCacheServesAtOnce) {
  platform::SetRemoteConfigUrl("");
  prefs().SetInt("rc_StartCoin", 700);
  RemoteConfig* rc = Launch();
  EXPECT_EQ(FirebaseSDK::firebaseStatus, FirebaseStatus::FAILED);
  EXPECT_EQ(rc->StartCoin, 700);
  // The server is running, so 0 requests shows that clearing the URL stopped the fetch.
  EXPECT_EQ(server.requests(), 0);
  EXPECT_TRUE(Logged("no remote-configuration endpoint configured"));
}

TEST_F(RemoteLoadTest, CacheRoundTripOfAllFourTypes) {
  RemoteConfig* first = MakeRemoteConfig();
  first->LvDesign = "{\"liLvData\": []}";
  first->CoinSpawnRatio = 2.75f;
  first->StartCoin = 1234;
  first->enableRemoteSync = false;
  first->SaveToPrefs();
  EXPECT_EQ(prefs().GetString("rc_LvDesign"), "{\"liLvData\": []}");
  EXPECT_EQ(prefs().GetFloat("rc_CoinSpawnRatio"), 2.75f);
  EXPECT_EQ(prefs().GetInt("rc_StartCoin"), 1234);
  // The bool is stored as an int; the default of -1 tells a stored false from a missing key.
  EXPECT_EQ(prefs().GetInt("rc_enableRemoteSync", -1), 0);
  EXPECT_EQ(prefs().GetString("rc_IdMRecADR", "absent"), "");  // unset text as empty text

  eng::GameObject::Destroy(&first->gameObject());
  Frames(1);
  // A new object starts from the defaults, so the values below can only come from the preferences.
  RemoteConfig* next = MakeRemoteConfig();
  next->LoadFromPrefs();
  EXPECT_EQ(next->LvDesign, "{\"liLvData\": []}");
  EXPECT_EQ(next->CoinSpawnRatio, 2.75f);
  EXPECT_EQ(next->StartCoin, 1234);
  EXPECT_FALSE(next->enableRemoteSync);

  // A cached bool is true only when it holds 1; a value of another type
  // or not a number keeps the current one.
  for (auto [stored, expected] : {std::pair{1, true}, {2, false}, {0, false}}) {
    // The 1 flips the false loaded above and the 2 flips it back, so both results are read and not
    // left over.
    prefs().SetInt("rc_enableRemoteSync", stored);
    next->LoadFromPrefs();
    EXPECT_EQ(next->enableRemoteSync, expected) << stored;
  }
  prefs().SetString("rc_StartCoin", "lots");
  prefs().SetFloat("rc_atkPrice", std::numeric_limits<float>::quiet_NaN());
  next->LoadFromPrefs();
  EXPECT_EQ(next->StartCoin, 1234);
  EXPECT_EQ(next->atkPrice, 100);
}

TEST_F(RemoteLoadTest, FetchThatCompletesAfterTheLoadEndedChangesNothing) {
  server.Serve(200, R"({"StartCoin": "800"})");
  server.SetDelay(std::chrono::milliseconds(400));
  eng::GameObject::Create("FirebaseSDK")->AddComponent<FirebaseSDK>();
  RemoteConfig* rc = MakeRemoteConfig();
  // The 400 ms delay leaves a window in which the request has arrived but its answer has not; the
  // load is ended inside it.
  ASSERT_TRUE(RunUntil([&] { return server.requests() == 1; }));
  rc->EndLoad(false);  // something ended the load first
  ASSERT_TRUE(RunUntil([&] { return LastFetch().status == platform::LastFetchStatus::Success; }));
  Frames(3);  // activate and the completion run
  EXPECT_EQ(rc->StartCoin, 500);
  EXPECT_FALSE(prefs().HasKey("rc_StartCoin"));
}

TEST_F(RemoteLoadTest, LoadedHandlersRunOnceAfterAFetch) {
  server.Serve(200, R"({"StartCoin": "800"})");
  int early = 0, late = 0;
  RemoteConfigSDK::onLoaded.Subscribe([&] { ++early; });
  Launch();
  // Subscribed after the load has ended: the event is not replayed for latecomers.
  RemoteConfigSDK::onLoaded.Subscribe([&] { ++late; });
  Frames(5);
  EXPECT_EQ(early, 1);
  EXPECT_EQ(late, 0);
}

}  // namespace
