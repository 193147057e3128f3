// The loading scene: its start-up objects in order, the wait for the
// settings, the play scene opening and the overlay fading out over it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "content/scenes/scenes.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_query.h"
#include "game/battle/battle_manager.h"
#include "game/progress/firebase_sdk.h"
#include "game/progress/game_define.h"
#include "game/progress/global_config.h"
#include "game/progress/remote_config.h"
#include "game/ui/scene_faded.h"
#include "game/ui/setting_ui.h"
#include "platform/cloud_endpoint.h"
#include "platform/desktop/http_remote_config.h"
#include "tests/support/loopback_http_server.h"

namespace {

// Fixture that prepares the engine and registers the scenes but loads none, so that a test can set
// up an endpoint first. No endpoint is set by default, which makes the settings fetch fail and the
// game go on with built-in values.
class LoadingSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetQuiet(true);
    eng::Prefs::Install(std::make_unique<eng::Prefs>(":memory:"));
    eng::Prefs::Get().SetInt("tutorial_step", 3);
    platform::RemoteConfigClient::Install(std::make_unique<platform::HttpRemoteConfig>());
    engine_ = std::make_unique<eng::Engine>();
    engine_->random().Seed(3);
    content::RegisterScenes();
  }
  void TearDown() override {
    // The engine goes first, while the client and the preferences its objects use still exist. The
    // endpoint is a global setting and is emptied so that the next test does not inherit it.
    engine_.reset();
    platform::SetRemoteConfigUrl("");
    platform::RemoteConfigClient::Install(nullptr);
    RemoteConfigSDK::onLoaded.Clear();
    eng::Prefs::Install(nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step(1.f / 60.f);
  }
  const std::string& Scene() { return engine_->scenes().activeScene(); }
  // Alpha and OverlayShown go through the SceneFaded singleton, so they can be called only once
  // the loading scene has been loaded.
  float Alpha() { return SceneFaded::instance->canvasGroup->alpha; }
  bool OverlayShown() { return SceneFaded::instance->loadingUI->activeInHierarchy(); }

  std::unique_ptr<eng::Engine> engine_;
};

TEST_F(LoadingSceneTest, StartUpObjectsRegisterInOrderAndSurviveThePlayScene) {
  engine_->LoadSceneNow("Loading");
  ASSERT_NE(FirebaseSDK::instance, nullptr);
  ASSERT_NE(RemoteConfig::instance, nullptr);
  ASSERT_NE(SceneFaded::instance, nullptr);
  ASSERT_NE(GlobalConfig::instance, nullptr);
  // Creation order is registration order (and the order their Start runs).
  std::vector<std::string> roots;
  for (auto* obj : engine_->roots()) roots.push_back(obj->name());
  EXPECT_EQ(roots, (std::vector<std::string>{"FirebaseSDK", "RemoteConfig", "SceneFaded",
                                             "GlobalConfig"}));
  // LoadSceneNow has created the objects, but no frame has run yet, so the settings are still
  // pending.
  EXPECT_FALSE(RemoteConfig::instance->IsLoaded());
  EXPECT_TRUE(OverlayShown());

  // The addresses are kept to compare identities later. A null check alone would not notice an
  // object that the play scene had replaced.
  FirebaseSDK* sdk = FirebaseSDK::instance;
  RemoteConfig* rc = RemoteConfig::instance;
  GlobalConfig* gc = GlobalConfig::instance;
  // Stops at the frame that opens the play scene, and gives up after ten so that a stuck load
  // fails instead of hanging.
  for (int i = 0; i < 10 && Scene() != "GamePlay"; ++i) Frames(1);
  ASSERT_EQ(Scene(), "GamePlay");
  EXPECT_EQ(FirebaseSDK::firebaseStatus, FirebaseStatus::FAILED);  // no endpoint configured
  EXPECT_EQ(FirebaseSDK::instance, sdk);
  EXPECT_EQ(RemoteConfig::instance, rc);
  EXPECT_EQ(GlobalConfig::instance, gc);  // the play scene made no second store
  EXPECT_NE(BattleManager::instance, nullptr);
  // The starting coins without fetched settings. With a fetch the same key holds the served value,
  // 800 in the last test.
  EXPECT_EQ(eng::Prefs::Get().GetFloat("coin"), 500);
}

// The title is held whole for a second from its first frame, the play scene
// loaded under it, then fades out over half a second.
TEST_F(LoadingSceneTest, TitleHoldsASecondThenFadesOutOverHalfASecond) {
  engine_->LoadSceneNow("Loading");
  int frames = 0;
  for (; frames < 10 && Scene() != "GamePlay"; ++frames) Frames(1);
  ASSERT_EQ(Scene(), "GamePlay");
  ASSERT_NE(SceneFaded::instance, nullptr);  // kept across the scene change
  for (; frames < 59; ++frames) {            // under a second
    Frames(1);
    ASSERT_EQ(Alpha(), 1.f) << "the play scene showed through the title at frame " << frames;
  }
  EXPECT_TRUE(OverlayShown());
  Frames(2);
  float last = Alpha();
  for (int i = 0; i < 25; ++i) {  // 0.42 s
    Frames(1);
    EXPECT_LE(Alpha(), last);
    EXPECT_TRUE(OverlayShown());
    last = Alpha();
  }
  EXPECT_GT(last, 0.f);
  EXPECT_LT(last, 0.5f);
  Frames(6);  // past 0.5 s
  EXPECT_EQ(Alpha(), 0.f);
  EXPECT_FALSE(OverlayShown());
}

// A fresh install: the title, then the play scene fading in, then the
// consent prompt over it. A press lands on what is shown: on the whole title
// it is the title's (no button, no tutorial press); once the fade has begun
// the play scene's buttons take it and the tutorial counts it as its first
// press; the prompt never shows under the title.
TEST_F(LoadingSceneTest, OneScreenAtATimeAndAPressLandsOnWhatIsShown) {
  eng::Prefs::Get().SetInt(GameDefine::tutorial_step, 0);
  auto tap = [this](glm::vec2 at) {
    eng::Input::FeedDown(at);
    Frames(1);
    eng::Input::FeedUp(at);
    Frames(1);
  };
  auto promptShown = [] { return eng::ui::FindVisible("btnYes") != nullptr; };
  auto step = [] { return eng::Prefs::Get().GetInt(GameDefine::tutorial_step, 0); };
  engine_->LoadSceneNow("Loading");
  for (int i = 0; i < 10 && Scene() != "GamePlay"; ++i) {
    Frames(1);
    EXPECT_FALSE(promptShown());
  }
  ASSERT_EQ(Scene(), "GamePlay");
  Frames(10);
  ASSERT_TRUE(OverlayShown());
  ASSERT_EQ(Alpha(), 1.f);
  std::optional<glm::vec2> gear = eng::ui::ScreenCenter("settingIcon");
  ASSERT_TRUE(gear);
  tap(*gear);  // on the whole title
  EXPECT_EQ(engine_->FindObjectOfType<SettingUI>(), nullptr) << "a press through the title";
  EXPECT_EQ(step(), 0) << "the tutorial counted a press on the title";
  int frames = 0;
  while (Alpha() == 1.f && frames++ < 90) {
    EXPECT_FALSE(promptShown()) << "the prompt showed under the title";
    Frames(1);
  }
  ASSERT_LT(Alpha(), 1.f);
  tap(*gear);  // while the title fades
  EXPECT_TRUE(OverlayShown());
  EXPECT_NE(engine_->FindObjectOfType<SettingUI>(), nullptr) << "the press did not reach the HUD";
  EXPECT_EQ(step(), 1) << "the tutorial missed a press the play scene took";
  frames = 0;
  while (OverlayShown() && frames++ < 60) {
    EXPECT_FALSE(promptShown()) << "the prompt showed under the title";
    Frames(1);
  }
  ASSERT_FALSE(OverlayShown());
  Frames(30);  // the prompt scales in
  ASSERT_TRUE(promptShown());
  std::optional<glm::vec2> yes = eng::ui::ScreenCenter("btnYes");
  ASSERT_TRUE(yes);
  tap(*yes);
  Frames(30);
  EXPECT_EQ(eng::Prefs::Get().GetInt(GameDefine::irc_consent, -1), 1);
}

TEST_F(LoadingSceneTest, SettingsAlreadyLoadedOpensThePlaySceneInTheFirstFrame) {
  engine_->LoadSceneNow("Loading");
  // Marks the settings as loaded before any frame has run, so the wait is already over when the
  // first frame checks it.
  RemoteConfig::instance->EndLoad(false);
  Frames(1);
  EXPECT_EQ(Scene(), "GamePlay");
}

TEST_F(LoadingSceneTest, OverlayStaysWhileTheFetchRuns) {
  test_support::LoopbackHttpServer server;
  server.Serve(200, R"({"StartCoin": "800"})");
  server.SetDelay(std::chrono::milliseconds(300));
  // The endpoint must be known before the scene loads, because the fetch begins with the start-up
  // objects.
  platform::SetRemoteConfigUrl(server.url());
  engine_->LoadSceneNow("Loading");
  int framesInLoading = 0;
  // A real-time limit, because the server's delay passes in real time however many frames are
  // stepped. It only ends a fetch that never finishes.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (Scene() == "Loading" && std::chrono::steady_clock::now() < end) {
    Frames(1);
    // The scene is checked again because the step may just have opened the play scene, where the
    // overlay is allowed to fade.
    if (Scene() == "Loading") {
      ++framesInLoading;
      EXPECT_EQ(Alpha(), 1.f);
      EXPECT_TRUE(OverlayShown());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(Scene(), "GamePlay");
  // With 5 ms of sleep per round, a delay of 300 ms leaves room for up to about 60 rounds, so more
  // than 10 is a loose bound even on a slow machine.
  EXPECT_GT(framesInLoading, 10);
  // The document holds the value as the string "800", so this also covers its conversion to a
  // number.
  EXPECT_EQ(RemoteConfig::instance->StartCoin, 800);
  EXPECT_EQ(eng::Prefs::Get().GetFloat("coin"), 800);  // first start with the fetched value
}

}  // namespace
