// A full-screen ad covers the game: a drag on the field under it moves no
// unit, and the same drag works once the ad is closed.
#include "content/scenes/field_layout.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/battle/battle_manager.h"
#include "game/battle/battle_obj.h"
#include "tests/sdk/ads_fixture.h"

namespace {

// Feeds the same finger drag to the field twice, once under a rewarded ad and once after it is
// gone, and compares where the unit stands. Drag turns slot positions into screen points through
// the battle camera, so the level must be loaded first. The second drag is the control: it proves
// that the gesture does move a unit, so the first one failed because of the ad. The test runs once
// per screen size.
class FullScreenInputTest : public AdsTest {
 protected:
  glm::vec2 Screen(const glm::vec3& world) {
    return glm::vec2(BattleManager::instance->cam->WorldToScreenPoint(world));
  }
  // Finger down on slot `from`, a few moves to slot `to`, up.
  void Drag(int from, int to) {
    const glm::vec2 a = Screen(content::AllySlotPosition(from));
    const glm::vec2 b = Screen(content::AllySlotPosition(to));
    eng::Input::FeedDown(a);
    Frames(1);
    // The finger passes 1/3 and 2/3 of the way and then the full distance, with a frame after each
    // so that the moves arrive separately.
    for (int i = 1; i <= 3; ++i) {
      eng::Input::FeedMove(glm::mix(a, b, i / 3.f));
      Frames(1);
    }
    eng::Input::FeedUp(b);
    Frames(2);
  }
};

class FullScreenInputOnScreen : public FullScreenInputTest,
                                public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(FullScreenInputOnScreen, DragUnderARewardedAdMovesNothing) {
  {
    eng::Application::SetScreen(GetParam().x, GetParam().y);
    Load();
    BattleManager* bm = BattleManager::instance;
    ASSERT_NE(bm, nullptr);
    // Slot 0 must take this unit and slot 1 must be empty, or the checks on liAllyPosObj below
    // would mean nothing.
    bm->ResetData();
    eng::Prefs::Get().DeleteKey("AllyData");
    bm->Prepare();
    BattleObj* unit = bm->SpawnBattleObj("DINOSAUR", 0, ObjType::ALLY, 1);
    ASSERT_NE(unit, nullptr);

    ads->ShowRewardedAd(nullptr, nullptr, 3, LevelDifficulty::Normal, "", false);
    Frames(2);
    ASSERT_EQ(Stage().showing(), platform::FullScreenKind::Rewarded);
    Drag(0, 1);
    // Still up after the drag: had the ad closed midway, part of the gesture could have reached
    // the field.
    ASSERT_EQ(Stage().showing(), platform::FullScreenKind::Rewarded);
    EXPECT_EQ(unit->posIndex, 0);
    EXPECT_EQ(bm->liAllyPosObj[0], unit);
    EXPECT_EQ(bm->liAllyPosObj[1], nullptr);
    EXPECT_EQ(unit->transform().position(), content::AllySlotPosition(0)) << "not even lifted";

    UntilAdGone();
    Drag(0, 1);
    EXPECT_EQ(unit->posIndex, 1);
    EXPECT_EQ(bm->liAllyPosObj[1], unit);
    EXPECT_EQ(bm->liAllyPosObj[0], nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, FullScreenInputOnScreen,
                         ::testing::Values(glm::ivec2(1080, 1920), glm::ivec2(1080, 2340)),
                         [](const auto& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
