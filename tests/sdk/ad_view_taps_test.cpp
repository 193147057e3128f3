// A shown banner or MREC takes the presses that land on it, as a phone hands
// a touch on an ad view to that view: a tap is the ad's click, and neither
// the HUD below nor the field sees any of it.
#include <fmt/format.h>

#include <algorithm>

#include "content/scenes/field_layout.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_query.h"
#include "game/battle/battle_manager.h"
#include "game/battle/battle_obj.h"
#include "game/ui/ui_controller.h"
#include "tests/sdk/ads_fixture.h"

namespace {

// Screen pixels, y up, as the pointer is fed.
eng::Rect PixelsOf(const platform::AdBox& b) {
  const float d = platform::StandInAds::Density();
  return {b.x * d, static_cast<float>(eng::Application::screenHeight()) - (b.y + b.height) * d,
          b.width * d, b.height * d};
}

bool Inside(glm::vec2 p, const eng::Rect& r) {
  return p.x > r.x && p.x < r.x + r.width && p.y > r.y && p.y < r.y + r.height;
}

class AdViewTapsTest : public AdsTest {
 protected:
  std::optional<eng::Rect> Shown(platform::AdBox::Kind kind) {
    for (const platform::AdBox& b : Stage().Boxes())
      if (b.kind == kind) return PixelsOf(b);
    return std::nullopt;
  }
  void Press(glm::vec2 from, glm::vec2 to) {
    eng::Input::FeedDown(from);
    Frames(1);
    for (int i = 1; i <= 3; ++i) {
      eng::Input::FeedMove(glm::mix(from, to, i / 3.f));
      Frames(1);
    }
    eng::Input::FeedUp(to);
    Frames(3);  // the second network's click comes through its worker
  }
  // The level start's own popups (daily gift, rating), closed by their buttons.
  static bool Logged(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

// The HUD's bottom row stands above a banner; the collapsible one, opened
// over the game after a level's preparation, covers the Fight button.
TEST_F(AdViewTapsTest, TapOnABannerIsTheBannersEvenOverTheFightButton) {
  struct Case {
    int mode;
    bool opened;        // the collapsible banner, not yet folded
    const char* click;  // the network's report of the click
  };
  const Case cases[] = {
      {0, false, "mediation: banner clicked"},
      {1, false, "ad-network: banner view of unit"},
      {1, true, "ad-network: banner view of unit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("mode {}{}", c.mode, c.opened ? ", opened" : ""));
    Load({.collapBannerMode = c.mode});
    BattleManager* bm = BattleManager::instance;
    CloseStartPopups();
    bm->ResetData();
    eng::Prefs::Get().DeleteKey("AllyData");
    bm->Prepare();
    ASSERT_NE(bm->SpawnBattleObj("DINOSAUR", 0, ObjType::ALLY, 1), nullptr);  // Fight may start
    Seconds(1);  // the preparation's new collapsible ad, opened for a while
    ads->ShowBanner();
    if (!c.opened) Stage().CollapseBanner();
    Frames(2);
    std::optional<eng::Rect> banner;
    for (const platform::AdBox& b : Stage().Boxes()) {
      if (b.kind != platform::AdBox::Kind::Banner &&
          b.kind != platform::AdBox::Kind::CollapsibleBanner)
        continue;
      ASSERT_EQ(b.expanded, c.opened);
      banner = PixelsOf(b);
      // Opened, it stands up from the banner's lower edge, as drawn.
      if (b.expanded)
        banner->height = std::min(120.f, platform::StandInAds::ScreenHeightDp() * 0.2f) *
                         platform::StandInAds::Density();
    }
    ASSERT_TRUE(banner) << "no banner on screen";
    const eng::Rect fight = eng::ui::ScreenRect(eng::ui::RectOf(UIController::instance->btnFight));
    const bool covers = banner->y + banner->height > fight.y;
    EXPECT_EQ(covers, c.opened) << "the folded banner covers the Fight button";

    // On the banner, below the button's centre where it covers it.
    const glm::vec2 on(
        fight.x + fight.width / 2,
        covers ? (banner->y + banner->height + fight.y) / 2 - 1 : banner->y + banner->height / 2);
    ASSERT_TRUE(Inside(on, *banner));
    ShownLogLines();
    Press(on, on);
    EXPECT_EQ(bm->state, G_STATE::PREPARE) << "the tap reached Fight";
    const auto lines = ShownLogLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.rfind(c.click, 0) == 0;
    })) << "no click reported";

    // Folded, the banner leaves the button its tap.
    Stage().CollapseBanner();
    Frames(2);
    const glm::vec2 centre(fight.x + fight.width / 2, fight.y + fight.height / 2);
    Press(centre, centre);
    EXPECT_EQ(bm->state, G_STATE::BATTLE);
    TearDown();
  }
}

TEST_F(AdViewTapsTest, DragFromTheMRecMovesNoUnit) {
  Load();
  CloseStartPopups();
  BattleManager* bm = BattleManager::instance;
  bm->ResetData();
  eng::Prefs::Get().DeleteKey("AllyData");
  bm->Prepare();
  ads->ShowMRec(&ads->gameObject());
  Frames(2);
  const std::optional<eng::Rect> mrec = Shown(platform::AdBox::Kind::MRec);
  ASSERT_TRUE(mrec) << "no MREC on screen";
  auto screen = [&](int slot) {
    return glm::vec2(bm->cam->WorldToScreenPoint(content::AllySlotPosition(slot)));
  };
  // A unit on a slot the MREC covers, dragged to one it does not.
  int from = -1, to = -1;
  for (int i = 0; i < static_cast<int>(bm->liAllyPos.size()); ++i) {
    if (Inside(screen(i), *mrec)) {
      if (from < 0) from = i;
    } else if (to < 0) {
      to = i;
    }
  }
  ASSERT_GE(from, 0) << "the MREC covers no slot";
  ASSERT_GE(to, 0);
  BattleObj* unit = bm->SpawnBattleObj("DINOSAUR", from, ObjType::ALLY, 1);
  ASSERT_NE(unit, nullptr);

  LogLines();
  Press(screen(from), screen(to));
  EXPECT_EQ(unit->posIndex, from);
  EXPECT_EQ(bm->liAllyPosObj[static_cast<size_t>(from)], unit);
  EXPECT_EQ(unit->transform().position(), content::AllySlotPosition(from)) << "not even lifted";
  EXPECT_FALSE(Logged(LogLines(), "Banner view was clicked.")) << "a drag off the ad is no click";

  // A tap on it is the MREC's click, reported by the adapter.
  Press(screen(from), screen(from));
  EXPECT_TRUE(Logged(LogLines(), "Banner view was clicked."));
  EXPECT_EQ(unit->posIndex, from);

  // With the ad gone the same drag moves the unit.
  ads->HideMRec(&ads->gameObject());
  Frames(2);
  Press(screen(from), screen(to));
  EXPECT_EQ(unit->posIndex, to);
}

}  // namespace
