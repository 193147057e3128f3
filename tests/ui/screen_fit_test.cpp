// The HUD and its popups on phone, tablet and resized-window screens: every
// drawn element lies inside the window, and every popup's close button (the
// album's too) and the result screen's "No, thanks" can be pressed there.
#include <fmt/format.h>

#include <algorithm>
#include <functional>

#include "engine/app/application.h"
#include "engine/input/input.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_query.h"
#include "hud_fixture.h"

namespace {

struct Screen {
  int w, h;
};
// Tall and short phones, a resized desktop window, a tablet, and the two
// ends of the aspect range (9:21 and a 4:3 window lying on its side).
const Screen kScreens[] = {{540, 1170},  {1080, 2340}, {900, 1170},
                           {1536, 2048}, {1080, 2520}, {1600, 1200}};

std::string PathOf(const eng::GameObject* o) {
  std::string path = o->name();
  for (const eng::Transform* t = o->transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

class ScreenFitTest : public HudTest {
 protected:
  void TearDown() override {
    HudTest::TearDown();
    eng::Application::SetScreen(1080, 1920);
    eng::Application::SetDpi(420);
  }
  void LoadOn(Screen s) {
    eng::Application::SetScreen(s.w, s.h);
    eng::Application::SetDpi(WindowDpi(s.w, s.h));
    Load({.coin = 5000, .lv = 4});
  }

  // Every element drawn on the screen canvases, clipped where a mask clips
  // it, lies inside the window: the paths of those that do not.
  static std::vector<std::string> OffScreen(Screen s) {
    std::vector<eng::ui::DrawItem> items;
    eng::ui::BuildDrawList(eng::ui::CanvasSet::Screen, items);
    std::vector<std::string> out;
    for (const eng::ui::DrawItem& d : items) {
      glm::vec2 lo(1e9f), hi(-1e9f);
      const eng::Rect& r = d.rect;
      for (glm::vec2 c :
           {glm::vec2(r.x, r.y), glm::vec2(r.x + r.width, r.y), glm::vec2(r.x, r.y + r.height),
            glm::vec2(r.x + r.width, r.y + r.height)}) {
        glm::vec2 p = glm::vec2(d.localToWorld * glm::vec4(c, 0, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
      if (d.clipped) {
        lo = glm::max(lo, glm::vec2(d.clip.x, d.clip.y));
        hi = glm::min(hi, glm::vec2(d.clip.x + d.clip.width, d.clip.y + d.clip.height));
      }
      if (hi.x - lo.x < 0.5f || hi.y - lo.y < 0.5f) continue;  // nothing shows
      const float eps = 0.5f;
      if (lo.x < -eps || lo.y < -eps || hi.x > s.w + eps || hi.y > s.h + eps)
        out.push_back(fmt::format("{} [{:.0f},{:.0f} - {:.0f},{:.0f}]",
                                  PathOf(&d.graphic->gameObject()), lo.x, lo.y, hi.x, hi.y));
    }
    return out;
  }

  // The named button is whole inside the window; a tap on its centre.
  void TapInside(const char* name, Screen s) {
    eng::GameObject* obj = eng::ui::FindVisible(name);
    ASSERT_NE(obj, nullptr) << name;
    eng::Rect r = eng::ui::ScreenRect(eng::ui::RectOf(obj));
    EXPECT_GE(r.x, 0) << name;
    EXPECT_GE(r.y, 0) << name;
    EXPECT_LE(r.x + r.width, s.w) << name;
    EXPECT_LE(r.y + r.height, s.h) << name;
    glm::vec2 c(r.x + r.width / 2, r.y + r.height / 2);
    eng::Input::FeedDown(c);
    Frames(1);
    eng::Input::FeedUp(c);
    Frames(1);
  }

  // Popups open on the HUD, by template name.
  int OpenPopups() const {
    static const std::vector<std::string> names = {"CardUI", "NewCardUI", "DailyGift", "rateUI",
                                                   "SettingUI"};
    int n = 0;
    for (eng::Transform* t : ui->transform().children())
      n += !t->gameObject().isDestroyed() &&
           std::find(names.begin(), names.end(), t->gameObject().name()) != names.end();
    return n;
  }

  // Checks the screen, then closes the top-most popup with its own close
  // button, until none is open.
  void CloseEveryPopup(Screen s) {
    for (int guard = 0; OpenPopups() > 0 && guard < 8; ++guard) {
      const int before = OpenPopups();
      EXPECT_EQ(OffScreen(s), std::vector<std::string>{}) << before << " popup(s) open";
      TapInside("btnClose", s);
      Seconds(0.6f);
      ASSERT_EQ(OpenPopups(), before - 1) << "the top popup did not close";
    }
  }
};

// A first run on a later level: the data-consent prompt over the rating
// prompt and the daily gift, each answered or closed in turn.
TEST_F(ScreenFitTest, LevelStartPromptsFitAndClose) {
  for (Screen s : kScreens) {
    SCOPED_TRACE(fmt::format("{}x{}", s.w, s.h));
    eng::Application::SetScreen(s.w, s.h);
    eng::Application::SetDpi(WindowDpi(s.w, s.h));
    Load({.coin = 5000, .lv = 4, .consentAnswered = false});
    Seconds(1);
    ASSERT_NE(eng::ui::FindVisible("RequestDataUI"), nullptr);
    ASSERT_GE(OpenPopups(), 2);
    EXPECT_EQ(OffScreen(s), std::vector<std::string>{});
    TapInside("btnYes", s);
    Seconds(0.5f);
    EXPECT_EQ(eng::ui::FindVisible("RequestDataUI"), nullptr) << "consent prompt still open";
    CloseEveryPopup(s);
    EXPECT_EQ(OffScreen(s), std::vector<std::string>{}) << "the bare HUD";
    TearDown();
  }
}

TEST_F(ScreenFitTest, EveryPopupFitsAndCloses) {
  const std::vector<std::pair<const char*, std::function<void(UIController*)>>> openers = {
      {"album", [](UIController* u) { u->ShowUICard(); }},
      {"settings", [](UIController* u) { u->ShowSettingUI(); }},
      {"daily gift", [](UIController* u) { u->ShowDailyGiftUI(); }},
      {"rating", [](UIController* u) { u->ShowRateUI(); }},
      {"new card", [this](UIController* u) { u->ShowNewCardUI(gc->liDinoCard.at(3)); }},
  };
  for (Screen s : kScreens) {
    LoadOn(s);
    Seconds(1);
    CloseEveryPopup(s);  // the level start's own
    for (auto& [what, open] : openers) {
      SCOPED_TRACE(fmt::format("{} at {}x{}", what, s.w, s.h));
      open(ui);
      Seconds(1);
      ASSERT_EQ(OpenPopups(), 1);
      CloseEveryPopup(s);
    }
    TearDown();
  }
}

TEST_F(ScreenFitTest, ResultScreenFitsAndNoThanksLeaves) {
  for (Screen s : kScreens) {
    SCOPED_TRACE(fmt::format("{}x{}", s.w, s.h));
    LoadOn(s);
    Seconds(1);
    CloseEveryPopup(s);
    bm->state = G_STATE::END;
    bm->result = GAME_RESULT::WIN;
    bm->coinEarn = 37;
    ui->ShowUIResult();
    Seconds(5.5f);  // past the no-thanks delay and its pop-in
    ASSERT_TRUE(Shown(&ui->uiResult->btnNoThank->gameObject()));
    EXPECT_EQ(OffScreen(s), std::vector<std::string>{});
    TapInside("btnNoThank", s);
    Seconds(0.5f);
    EXPECT_FALSE(Shown(&ui->uiResult->gameObject()));
    EXPECT_EQ(gc->GetLv(), 5);
    TearDown();
  }
}

}  // namespace
