// The play scene's HUD on a phone with a notch: every panel along the edges
// lies inside the safe area, and moves with it.
#include "engine/app/application.h"
#include "engine/ui/rect_transform.h"
#include "hud_fixture.h"

namespace {

class HudSafeAreaTest : public HudTest {
 protected:
  void TearDown() override {
    HudTest::TearDown();
    eng::Application::SetScreen(savedW_, savedH_);
    eng::Application::ClearSafeArea();
  }
  // Screen-pixel box of an element of the HUD's safe-area panel (bottom-left origin).
  eng::Rect Box(const std::string& path) {
    eng::GameObject* hud = engine().Find("HUD");
    eng::Transform* t = hud ? hud->transform().Find("SafeArea/" + path) : nullptr;
    EXPECT_NE(t, nullptr) << path;
    if (!t) return {};
    eng::GameObject* obj = &t->gameObject();
    glm::vec3 c[4];
    eng::ui::RectOf(obj)->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }

  int savedW_ = eng::Application::screenWidth(), savedH_ = eng::Application::screenHeight();
};

TEST_F(HudSafeAreaTest, EdgePanelsStayClearOfTheNotch) {
  // 1080 x 2340 with an 80 px cut-out at the top and an 80 px gesture strip.
  const eng::Rect safe{0, 80, 1080, 2180};
  eng::Application::SetScreen(1080, 2340);
  eng::Application::SetSafeArea(safe);
  Load({});
  for (const char* name : {"coinPanel", "lv", "progressStrip", "settingIcon", "cardIcon",
                           "dailyGiftIcon", "uiPrepare/btnFight"}) {
    eng::Rect b = Box(name);
    EXPECT_GE(b.x, safe.x - 0.5f) << name;
    EXPECT_GE(b.y, safe.y - 0.5f) << name;
    EXPECT_LE(b.x + b.width, safe.x + safe.width + 0.5f) << name;
    EXPECT_LE(b.y + b.height, safe.y + safe.height + 0.5f) << name;
  }
  // Without the cut-out the top panels sit higher by its height.
  const float coinTop = Box("coinPanel").y;
  eng::Application::SetSafeArea({0, 0, 1080, 2340});
  eng::Application::SetScreen(1080, 2341);  // a resolution change makes the fitter look again
  Frames(2);
  eng::Application::SetScreen(1080, 2340);
  Frames(2);
  EXPECT_NEAR(Box("coinPanel").y - coinTop, 80.f, 1.5f);
}

}  // namespace
