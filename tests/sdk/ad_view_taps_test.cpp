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

// The HUD's bottom row stands above a banner, the collapsible one folded or
// opened over the game after a level's preparation; a tap on it is the ad's.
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
    }
    ASSERT_TRUE(banner) << "no banner on screen";
    // Folded or opened, the bottom row stands above the banner as drawn.
    const eng::Rect fight = eng::ui::ScreenRect(eng::ui::RectOf(UIController::instance->btnFight));
    EXPECT_LE(banner->y + banner->height, fight.y + 0.5f) << "the banner covers the Fight button";

    const glm::vec2 on(fight.x + fight.width / 2, banner->y + banner->height / 2);
    ASSERT_TRUE(Inside(on, *banner));
    ShownLogLines();
    Press(on, on);
    EXPECT_EQ(bm->state, G_STATE::PREPARE) << "the tap reached Fight";
    const auto lines = ShownLogLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.rfind(c.click, 0) == 0;
    })) << "no click reported";

    // Folded, the banner leaves the button its tap, the row back down on it.
    Stage().CollapseBanner();
    Frames(2);
    const eng::Rect folded = eng::ui::ScreenRect(eng::ui::RectOf(UIController::instance->btnFight));
    const glm::vec2 centre(folded.x + folded.width / 2, folded.y + folded.height / 2);
    Press(centre, centre);
    EXPECT_EQ(bm->state, G_STATE::BATTLE);
    TearDown();
  }
}

// The bottom row makes room for a banner before it comes: from the consent
// answer (folded during the tutorial, opened after it) or a level's
// preparation (a new ad opening over the folded one) to past the banner's
// arrival, Fight does not move, and a tap on the frame the banner comes in,
// where Fight was, presses Fight.
TEST_F(AdViewTapsTest, FightTappedAsTheBannerArrivesStillFights) {
  struct Case {
    const char* what;
    bool fresh;        // the consent prompt is answered first
    int tutorialStep;  // below 3 the banner never opens
  };
  const Case cases[] = {{"answer, tutorial", true, 0},
                        {"answer, opened banner", true, 3},
                        {"level preparation", false, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool opens = c.tutorialStep >= 3;
    Load({.consentAnswered = !c.fresh, .startPopups = false, .tutorialStep = c.tutorialStep});
    BattleManager* bm = BattleManager::instance;
    if (c.fresh) {
      std::optional<glm::vec2> yes = eng::ui::ScreenCenter("btnYes");
      ASSERT_TRUE(yes) << "no consent prompt";
      eng::Input::FeedDown(*yes);
      Frames(1);
      eng::Input::FeedUp(*yes);
    } else {
      Stage().CollapseBanner();
      Frames(2);
      bm->ResetData();
      eng::Prefs::Get().DeleteKey("AllyData");
      bm->Prepare();  // asks for a new ad
    }
    ASSERT_NE(bm->SpawnBattleObj("DINOSAUR", 0, ObjType::ALLY, 1), nullptr);  // Fight may start
    Frames(1);
    // Fight's centre from here on (the button may pulse about it).
    auto centre = [] {
      const eng::Rect r = eng::ui::ScreenRect(eng::ui::RectOf(UIController::instance->btnFight));
      return glm::vec2(r.x + r.width / 2, r.y + r.height / 2);
    };
    const glm::vec2 was = centre();
    int arrival = -1;
    bool moved = false;
    // The finger goes down where Fight was two frames after the banner is
    // drawn (the game has heard of it by then) and lifts on the next.
    for (int f = 0; f < 120 && bm->state == G_STATE::PREPARE; ++f) {
      if (!moved && glm::distance(centre(), was) >= 0.5f) {
        ADD_FAILURE() << "Fight moved at frame " << f << " (the banner came at " << arrival << ")";
        moved = true;
      }
      for (const platform::AdBox& b : Stage().Boxes())
        if (arrival < 0 &&
            (b.kind == platform::AdBox::Kind::Banner ||
             b.kind == platform::AdBox::Kind::CollapsibleBanner) &&
            b.expanded == opens)
          arrival = f;
      if (arrival >= 0 && f == arrival + 2) eng::Input::FeedDown(was);
      if (arrival >= 0 && f == arrival + 3) eng::Input::FeedUp(was);
      Frames(1);
    }
    EXPECT_GT(arrival, 0) << "the banner came at once or never";
    EXPECT_EQ(bm->state, G_STATE::BATTLE) << "the tap did not press Fight";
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
  // The field is framed above the ad: it covers no slot.
  for (int i = 0; i < static_cast<int>(bm->liAllyPos.size()); ++i)
    EXPECT_FALSE(Inside(screen(i), *mrec)) << "the MREC covers slot " << i;
  const int from = 0, to = 1;
  BattleObj* unit = bm->SpawnBattleObj("DINOSAUR", from, ObjType::ALLY, 1);
  ASSERT_NE(unit, nullptr);

  // A drag from the ad onto the unit's neighbour slot moves nothing.
  const glm::vec2 onAd(mrec->x + mrec->width / 2, mrec->y + mrec->height / 2);
  LogLines();
  Press(onAd, screen(to));
  EXPECT_EQ(unit->posIndex, from);
  EXPECT_EQ(bm->liAllyPosObj[static_cast<size_t>(from)], unit);
  EXPECT_FALSE(Logged(LogLines(), "Banner view was clicked.")) << "a drag off the ad is no click";

  // A tap on it is the MREC's click, reported by the adapter.
  Press(onAd, onAd);
  EXPECT_TRUE(Logged(LogLines(), "Banner view was clicked."));
  EXPECT_EQ(unit->posIndex, from);

  // With the ad gone (and the field framed again) a drag moves the unit.
  ads->HideMRec(&ads->gameObject());
  Seconds(2);
  Press(screen(from), screen(to));
  EXPECT_EQ(unit->posIndex, to);
}

}  // namespace
