// Where a dragged unit lands, on the shipped scene and settings: the slot the
// camera sees under the lifted unit must be the slot under the finger, for
// every pair of slots and finger points spread over the target tile, on a
// 16:9 and a 19.5:9 screen; a tap never moves a unit; merges work onto
// every row.
#include <string>

#include "battle_fixture.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "game/battle/battle_event.h"

using namespace battle_test;

namespace {

constexpr int kPointsPerSide = 5;  // a 5 x 5 grid of finger points on each tile

// Point (i, j) of the grid over the tile of `slot`: the centres of 5 x 5
// equal cells, so the outer points sit a tenth of a tile inside its edges.
glm::vec3 TilePoint(int slot, int i, int j) {
  const glm::vec3 a = Anchors::Ally(slot);
  const float w = Anchors::Ally(1).x - Anchors::Ally(0).x;
  const float d = Anchors::Ally(5).z - Anchors::Ally(0).z;
  const float u = (i + 0.5f) / kPointsPerSide - 0.5f, v = (j + 0.5f) / kPointsPerSide - 0.5f;
  return a + glm::vec3(u * w, 0.f, v * d);
}

std::string ScreenName(const ::testing::TestParamInfo<glm::ivec2>& info) {
  return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
}

}  // namespace

class DropTest : public BattleFixture, public ::testing::WithParamInterface<glm::ivec2> {
 protected:
  glm::ivec2 ScreenSize() const override { return GetParam(); }

  glm::vec2 Screen(const glm::vec3& world) { return glm::vec2(cam->WorldToScreenPoint(world)); }
  // A fresh grid holding only `units` (kind, slot), all level `lv`.
  void Formation(const std::vector<std::pair<const char*, int>>& units, int lv = 1) {
    bm->ResetData();
    eng::Prefs::Get().DeleteKey("AllyData");
    bm->Prepare();
    for (auto& [kind, slot] : units) Spawn(kind, slot, ObjType::ALLY, lv);
  }
  // Finger down on the unit's anchor, a few moves to `to`, one frame held
  // there (the highlight shows the slot), up.
  void Drag(int fromSlot, const glm::vec3& to) {
    const glm::vec2 a = Screen(Anchors::Ally(fromSlot)), b = Screen(to);
    eng::Input::FeedDown(a);
    Frame();
    for (int i = 1; i <= 3; ++i) {
      eng::Input::FeedMove(glm::mix(a, b, i / 3.f));
      Frame();
    }
    highlight = bm->pointSelect->position();
    eng::Input::FeedUp(b);
    Frame();
  }
  glm::vec3 highlight{0.f};
};

TEST_P(DropTest, EveryFingerPointOfEveryTargetTileLandsOnThatTile) {
  int wrong = 0;
  for (int from = 0; from < 15; ++from) {
    for (int to = 0; to < 15; ++to) {
      if (to == from) continue;
      for (int p = 0; p < kPointsPerSide * kPointsPerSide; ++p) {
        Formation({{"DINOSAUR", from}});
        BattleObj* u = bm->liAllyPosObj[static_cast<size_t>(from)];
        const glm::vec3 finger = TilePoint(to, p % kPointsPerSide, p / kPointsPerSide);
        Drag(from, finger);
        const bool landed = u->posIndex == to && bm->liAllyPosObj[static_cast<size_t>(to)] == u &&
                            u->transform().position() == Anchors::Ally(to);
        if (landed) {
          // The highlight showed the slot before the release.
          EXPECT_EQ(highlight, Anchors::Ally(to) + glm::vec3(0, 0.03f, 0)) << from << " -> " << to;
        } else if (++wrong <= 10) {
          ADD_FAILURE() << "slot " << from << " -> finger at (" << finger.x << ", " << finger.z
                        << ") on slot " << to << " landed on " << u->posIndex;
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "of " << 15 * 14 * kPointsPerSide * kPointsPerSide << " drops";
}

TEST_P(DropTest, ATapAnywhereOnAUnitLeavesAFullGridAsItWas) {
  // Every slot holds an equal unit, so a tap that moved one would merge it.
  std::vector<std::pair<const char*, int>> all;
  for (int s = 0; s < 15; ++s) all.push_back({"DINOSAUR", s});
  Formation(all);
  const std::vector<BattleObj*> before = bm->liAllyPosObj;
  const std::string saved = eng::Prefs::Get().GetString("AllyData", "");
  for (int s = 0; s < 15; ++s) {
    for (int p = 0; p < kPointsPerSide * kPointsPerSide; ++p) {
      const glm::vec2 at = Screen(TilePoint(s, p % kPointsPerSide, p / kPointsPerSide));
      eng::Input::FeedDown(at);
      Frame();
      eng::Input::FeedUp(at);
      Frame();
      ASSERT_EQ(bm->liAllyPosObj, before) << "tap on slot " << s << " point " << p;
      ASSERT_EQ(bm->liAllyPosObj[static_cast<size_t>(s)]->transform().position(), Anchors::Ally(s))
          << "tap on slot " << s << " point " << p;
    }
  }
  EXPECT_EQ(bm->liObjAlly.size(), 15u);
  EXPECT_EQ(eng::Prefs::Get().GetString("AllyData", ""), saved);
}

TEST_P(DropTest, EqualUnitsMergeOntoEverySlotOfEveryRow) {
  for (int to = 0; to < 15; ++to) {
    const int from = (to + 5) % 15;  // from another row
    const char* kind = to % 2 ? "CHARACTER" : "DINOSAUR";
    Formation({{kind, from}, {kind, to}}, 2);
    Drag(from, Anchors::Ally(to));
    BattleObj* merged = bm->liAllyPosObj[static_cast<size_t>(to)];
    ASSERT_NE(merged, nullptr) << from << " -> " << to;
    EXPECT_EQ(merged->detail.lv, 3) << from << " -> " << to;
    EXPECT_EQ(bm->liAllyPosObj[static_cast<size_t>(from)], nullptr) << from << " -> " << to;
    EXPECT_EQ(bm->liObjAlly.size(), 1u) << from << " -> " << to;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, DropTest,
                         ::testing::Values(glm::ivec2{1080, 1920}, glm::ivec2{1080, 2340}),
                         ScreenName);
