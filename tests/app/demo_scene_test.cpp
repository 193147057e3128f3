// The demo scene keeps the loop busy: the cube turns every frame and a routine
// bounces it with tweens every two seconds.
#include <gtest/gtest.h>

#include "content/scenes/scenes.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"

namespace {

TEST(DemoScene, CubeTurnsAndBounces) {
  eng::Prefs::Install(std::make_unique<eng::Prefs>(":memory:"));
  {
    eng::Engine engine;
    engine.random().Seed(3);
    content::RegisterScenes();
    engine.LoadSceneNow("Demo");
    eng::GameObject* cube = engine.Find("DemoCube");
    ASSERT_NE(cube, nullptr);
    const float baseY = cube->transform().localPosition().y;
    float highest = baseY;
    for (int i = 0; i < 170; ++i) {  // 2.8 s: one whole bounce (2 s wait + 0.6 s)
      engine.Step(1.f / 60.f);
      highest = std::max(highest, cube->transform().localPosition().y);
    }
    EXPECT_GT(highest, baseY + 0.4f);
    EXPECT_NEAR(cube->transform().localPosition().y, baseY, 1e-4);  // back down
    EXPECT_GT(std::abs(cube->transform().localEulerAngles().y), 1.f);
  }
  eng::Prefs::Install(nullptr);
}

}  // namespace
