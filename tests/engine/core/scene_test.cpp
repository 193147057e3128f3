// Scene loading: an asynchronous load replaces the scene at the end of the
// frame, keep-alive objects survive it, and sceneLoaded is raised.
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace core_test {
namespace {

// Registers two small scenes whose builders create journaled probes, then switches between them,
// at once through LoadSceneNow or at the end of a frame through LoadAsync. The journal shows the
// order of teardown and creation, loaded collects the names that sceneLoaded raises, and Find and
// objectCount show what is left. The subscription is made in SetUp before any load, so the scene a
// test opens with is the first entry in loaded.
class Scenes : public EngineTest {
 protected:
  void SetUp() override {
    engine.scenes().Register("Loading", [this] {
      MakeProbe("spinner");
      auto* ui = MakeProbe("ui");
      MakeProbe("ui.child", false, &ui->transform());
    });
    engine.scenes().Register("GamePlay", [this] { MakeProbe("battle"); });
    loadedSub = engine.scenes().sceneLoaded.Subscribe([this](const std::string& name) {
      loaded.push_back(name);
      journal.Add("loaded:" + name);
    });
  }
  std::vector<std::string> loaded;
  int loadedSub = 0;
};

TEST_F(Scenes, AsyncLoadReplacesTheSceneAtTheFrameEndKeepingKeepAliveObjects) {
  engine.LoadSceneNow("Loading");
  EXPECT_EQ(engine.scenes().activeScene(), "Loading");
  Probe* ads = MakeProbe("[AdsManager]");
  eng::GameObject::DontDestroyOnLoad(&ads->gameObject());
  // Lets the pending Start calls run, so that Take() clears them and the journal checked below
  // holds the load alone.
  Frame();
  journal.Take();

  auto op = engine.scenes().LoadAsync("GamePlay");
  ASSERT_NE(op, nullptr);
  EXPECT_FALSE(op->isDone);
  EXPECT_NE(engine.Find("spinner"), nullptr);  // nothing happens before the frame ends
  Frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(op->progress, 1.f);
  EXPECT_EQ(engine.scenes().activeScene(), "GamePlay");
  // The old scene is torn down completely before the new builder runs, each object getting
  // OnDisable and then OnDestroy, with ui.child going before ui. The event is raised last, when
  // the new objects exist. The keep-alive object writes nothing.
  EXPECT_EQ(journal.Take(), (Lines{"spinner.OnDisable", "spinner.OnDestroy", "ui.child.OnDisable",
                                   "ui.child.OnDestroy", "ui.OnDisable", "ui.OnDestroy",
                                   "battle.Awake", "battle.OnEnable", "loaded:GamePlay"}));
  EXPECT_EQ(loaded, (std::vector<std::string>{"Loading", "GamePlay"}));
  EXPECT_EQ(engine.Find("[AdsManager]"), &ads->gameObject());
  EXPECT_EQ(engine.Find("spinner"), nullptr);
  // The two are battle and the keep-alive [AdsManager].
  EXPECT_EQ(engine.objectCount(), 2u);
  Frame();
  // Start waits for the frame after the load, so sceneLoaded handlers run before it.
  EXPECT_EQ(journal.Take(), (Lines{"battle.Start"}));
}

TEST_F(Scenes, KeepAliveChildIsLiftedToTheRootAndSurvives) {
  engine.LoadSceneNow("Loading");
  auto* ui = engine.Find("ui");
  auto* keep = eng::GameObject::Create("keep", &ui->transform());
  keep->transform().SetLocalPosition({1, 2, 3});
  eng::GameObject::DontDestroyOnLoad(keep);
  // The object has to leave ui to survive, because a destroyed parent takes its children along.
  // Its world position is kept when the link is cut.
  EXPECT_EQ(keep->transform().parent(), nullptr);
  EXPECT_EQ(keep->transform().position(), glm::vec3(1, 2, 3));
  engine.LoadSceneNow("GamePlay");
  EXPECT_EQ(engine.Find("keep"), keep);
}

TEST_F(Scenes, UnknownSceneIsAnErrorAndTheSceneStays) {
  engine.LoadSceneNow("Loading");
  // A null result means that no load is pending, so the frame below leaves the active scene alone.
  EXPECT_EQ(engine.scenes().LoadAsync("Nowhere"), nullptr);
  EXPECT_EQ(logs.Count(eng::LogLevel::Error, "'Nowhere'"), 1);
  Frame();
  EXPECT_EQ(engine.scenes().activeScene(), "Loading");
  EXPECT_NE(engine.Find("spinner"), nullptr);
}

TEST_F(Scenes, SecondRequestInOneFrameWins) {
  engine.LoadSceneNow("GamePlay");
  auto first = engine.scenes().LoadAsync("Loading");
  auto second = engine.scenes().LoadAsync("GamePlay");
  EXPECT_EQ(logs.Count(eng::LogLevel::Warning, "replaces pending load 'Loading'"), 1);
  Frame();
  EXPECT_TRUE(second->isDone);
  // The replaced operation is never marked done, so code that waits for isDone on it would go on
  // waiting.
  EXPECT_FALSE(first->isDone);
  // The first entry is the opening load and the second is the winning request: asking for the
  // scene that is already active still reloads it, and Loading is never built.
  EXPECT_EQ(loaded, (std::vector<std::string>{"GamePlay", "GamePlay"}));
}

TEST_F(Scenes, PoolsGoWithTheScene) {
  engine.LoadSceneNow("Loading");
  eng::Pool().Register(
      "Coin", [] { return eng::GameObject::Create("coin"); }, 3, false);
  ASSERT_NE(eng::Pool().Get("Coin"), nullptr);
  engine.LoadSceneNow("GamePlay");
  EXPECT_FALSE(eng::Pool().Has("Coin"));
  // The one object is battle, so the coin in use, the idle coins and the pool's root object have
  // all gone.
  EXPECT_EQ(engine.objectCount(), 1u);
  eng::Pool().Register(
      "Coin", [] { return eng::GameObject::Create("coin"); }, 1, false);
  // The name is free again after the load, and the new pool works without anything left from the
  // old one.
  EXPECT_NE(eng::Pool().Get("Coin"), nullptr);
}

TEST_F(Scenes, ObjectDestroyedFromOnDestroyDuringALoadLeavesTheNewSceneAlone) {
  // A popup closing its overlay as the scene goes: the overlay is already
  // destroyed by the load, so nothing of the new scene may go with it.
  engine.scenes().Register("Menu", [this] {
    Probe* popup = MakeProbe("popup");
    Probe* overlay = MakeProbe("overlay");
    popup->onDestroy = [overlay](Probe&) { eng::GameObject::Destroy(&overlay->gameObject()); };
  });
  engine.scenes().Register("Big", [this] {
    for (int i = 0; i < 50; ++i) MakeProbe("n" + std::to_string(i));
  });
  engine.LoadSceneNow("Menu");
  engine.LoadSceneNow("Big");
  journal.Take();
  // These frames give a destroy request left over from the load time to take effect; all 50 new
  // objects must still be there afterwards.
  Frames(2);
  EXPECT_EQ(engine.objectCount(), 50u);
  for (const std::string& l : journal.Take())
    EXPECT_EQ(l.find("OnDestroy"), std::string::npos) << l;
}

}  // namespace
}  // namespace core_test
