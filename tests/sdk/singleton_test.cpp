// PersistentSingleton: one facade, kept across scene loads, made on demand.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/progress/game_define.h"
#include "game/progress/global_config.h"
#include "game/progress/remote_config.h"
#include "game/sdk/ads_manager.h"
#include "game/sdk/runner.h"

namespace {

// Covers the on-demand path: with no facade present, Instance() builds one, which stays unstarted
// until the settings load is ended and frames run.
TEST(PersistentSingleton, InstanceMakesAFacadeWhenNoneExists) {
  eng::Log::SetQuiet(true);
  eng::Prefs::Install(std::make_unique<eng::Prefs>(":memory:"));
  eng::Prefs::Get().SetInt(GameDefine::is_cache_irc_consent, 1);
  auto engine = std::make_unique<eng::Engine>();
  // Existing() only looks up, so null here proves that the facade below is made by Instance() and
  // not left from earlier.
  ASSERT_EQ(PersistentSingleton<AdsManager>::Existing(), nullptr);
  AdsManager* a = PersistentSingleton<AdsManager>::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->gameObject().name(), "[PersistentSingleton-AdsManager]");
  EXPECT_TRUE(a->gameObject().keepAlive());
  EXPECT_EQ(PersistentSingleton<AdsManager>::Instance(), a);
  // Dormant until the remote settings load, like the one of the start-up hook.
  EXPECT_FALSE(a->started());
  EXPECT_FALSE(a->ads()->UseBanner());
  auto* rc = engine->CreateObject("RemoteConfig")->AddComponent<RemoteConfig>();
  engine->CreateObject("GlobalConfig")->AddComponent<GlobalConfig>();
  // Both config components are in the scene before the load ends; the facade is then given five
  // frames to start.
  rc->EndLoad(false);
  for (int i = 0; i < 5; ++i) engine->Step(1.f / 60.f);
  EXPECT_TRUE(a->started());
  EXPECT_TRUE(a->ads()->UseBanner());
  // The engine is held by pointer so that it can be destroyed here, while the prefs are still
  // installed; a local one would outlive them.
  engine.reset();
  eng::Prefs::Install(nullptr);
}

TEST(PersistentSingleton, StartUpHookFacadeStaysAndCopiesGo) {
  eng::Log::SetQuiet(true);
  eng::Engine engine;
  Runner::Run();
  AdsManager* first = PersistentSingleton<AdsManager>::Existing();
  ASSERT_NE(first, nullptr);
  // This name differs from the on-demand "[PersistentSingleton-AdsManager]", which shows that
  // Run() made this facade.
  EXPECT_EQ(first->gameObject().name(), "[AdsManager]");
  auto* copy = engine.CreateObject("copy")->AddComponent<AdsManager>();
  // The Ref tests false once its object is destroyed, where the raw `copy` pointer would dangle
  // after the step.
  eng::Ref<eng::GameObject> copyObj(&copy->gameObject());
  engine.Step(1.f / 60.f);
  EXPECT_FALSE(copyObj);  // destroyed at the end of the frame
  EXPECT_EQ(PersistentSingleton<AdsManager>::Instance(), first);
}

}  // namespace
