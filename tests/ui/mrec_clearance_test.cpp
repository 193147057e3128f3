// The medium-rectangle ad shown with the popups and the result screen: every
// button stays outside it and inside the window, and takes its tap; with the
// ad hidden the panels keep their own place.
#include <fmt/format.h>

#include <algorithm>
#include <functional>

#include "engine/app/application.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_query.h"
#include "game/sdk/ads_manager.h"
#include "hud_fixture.h"

namespace {

struct Screen {
  int w, h;
  float dpi;
};
// The default window, a phone at its own size and density, a wide window
// and a tablet (the windowed runner's dpi for the windows).
const Screen kScreens[] = {
    {540, 1170, 210}, {1080, 2340, 480}, {900, 1170, 256}, {1536, 2048, 448}};

bool Within(const eng::GameObject* o, const eng::GameObject* root) {
  for (const eng::Transform* t = &o->transform(); t; t = t->parent())
    if (&t->gameObject() == root) return true;
  return false;
}

class MRecClearanceTest : public HudTest {
 protected:
  void TearDown() override {
    HudTest::TearDown();
    eng::Application::SetScreen(1080, 1920);
    eng::Application::SetDpi(420);
  }
  void LoadOn(Screen s, bool mrecFill) {
    eng::Application::SetScreen(s.w, s.h);
    eng::Application::SetDpi(s.dpi);
    Load({.coin = 5000, .lv = 4});
    platform::AdStandInConfig ads;
    ads.fill.mrec = mrecFill;
    platform::StandInAds::Current().SetConfig(ads);
    Seconds(1);
    CloseStartPopups();
  }
  // The level start's own popups, closed by their close buttons.
  void CloseStartPopups() {
    for (int guard = 0; guard < 8; ++guard) {
      eng::GameObject* close = eng::ui::FindVisible("btnClose");
      if (!close) return;
      close->GetComponent<eng::ui::Button>()->Press();
      Seconds(0.6f);
    }
  }

  // Every visible button of `root`: inside the window, clear of the MREC,
  // and the top-most element at its centre.
  static void CheckButtons(eng::GameObject* root, Screen s) {
    const std::optional<eng::Rect> mrec = ShownMRec();
    int n = 0;
    for (eng::ui::Button* b : eng::Engine::current().FindObjectsOfType<eng::ui::Button>()) {
      eng::GameObject* o = &b->gameObject();
      if (o->isDestroyed() || !o->activeInHierarchy() || !Within(o, root)) continue;
      ++n;
      const eng::Rect r = eng::ui::ScreenRect(eng::ui::RectOf(o));
      const std::string what =
          fmt::format("{} [{:.0f},{:.0f} {:.0f}x{:.0f}]", o->name(), r.x, r.y, r.width, r.height);
      EXPECT_GE(r.x, -0.5f) << what;
      EXPECT_GE(r.y, -0.5f) << what;
      EXPECT_LE(r.x + r.width, s.w + 0.5f) << what;
      EXPECT_LE(r.y + r.height, s.h + 0.5f) << what;
      if (mrec) {
        EXPECT_FALSE(Overlaps(r, *mrec)) << what << " under the MREC";
      }
      eng::GameObject* hit = eng::ui::ElementAt({r.x + r.width / 2, r.y + r.height / 2});
      EXPECT_TRUE(hit && Within(hit, o)) << what << " covered by " << (hit ? hit->name() : "-");
    }
    EXPECT_GT(n, 0) << root->name() << " has no buttons";
  }

  // A tap on the centre of the visible object named `name`.
  void Tap(const char* name) {
    std::optional<glm::vec2> c = eng::ui::ScreenCenter(name);
    ASSERT_TRUE(c) << name;
    eng::Input::FeedDown(*c);
    Frames(1);
    eng::Input::FeedUp(*c);
    Frames(1);
  }

  eng::GameObject* Popup(const char* name) const {
    for (eng::Transform* t : ui->transform().children())
      if (!t->gameObject().isDestroyed() && t->gameObject().name() == name) return &t->gameObject();
    return nullptr;
  }
  static eng::Rect PanelRect(eng::GameObject* root) {
    for (eng::Transform* t : root->transform().children())
      if (t->gameObject().name() == "panel")
        return eng::ui::ScreenRect(eng::ui::RectOf(&t->gameObject()));
    return {};
  }
};

struct Opener {
  const char* root;
  std::function<void(UIController*, GlobalConfig*)> open;
  const char* closeButton;
};
const Opener kPopups[] = {
    {"CardUI", [](UIController* u, GlobalConfig*) { u->ShowUICard(); }, "btnClose"},
    {"SettingUI", [](UIController* u, GlobalConfig*) { u->ShowSettingUI(); }, "btnClose"},
    {"DailyGift", [](UIController* u, GlobalConfig*) { u->ShowDailyGiftUI(); }, "btnClose"},
    {"rateUI", [](UIController* u, GlobalConfig*) { u->ShowRateUI(); }, "btnSubmit"},
    {"NewCardUI", [](UIController* u, GlobalConfig* g) { u->ShowNewCardUI(g->liDinoCard.at(3)); },
     "btnClose"},
};

TEST_F(MRecClearanceTest, PopupButtonsStayClearOfTheMRecAndTakeTaps) {
  for (Screen s : kScreens) {
    // Where each panel sits with no MREC on screen.
    std::vector<eng::Rect> own;
    LoadOn(s, false);
    for (const Opener& p : kPopups) {
      p.open(ui, gc);
      Seconds(1);
      ASSERT_NE(Popup(p.root), nullptr) << p.root;
      EXPECT_FALSE(ShownMRec());
      own.push_back(PanelRect(Popup(p.root)));
      Tap(p.closeButton);
      Seconds(0.6f);
    }
    TearDown();

    LoadOn(s, true);
    for (size_t i = 0; i < std::size(kPopups); ++i) {
      const Opener& p = kPopups[i];
      SCOPED_TRACE(fmt::format("{} at {}x{}", p.root, s.w, s.h));
      p.open(ui, gc);
      Seconds(1);
      eng::GameObject* root = Popup(p.root);
      ASSERT_NE(root, nullptr);
      ASSERT_TRUE(ShownMRec()) << "the MREC shows with the popup";
      CheckButtons(root, s);
      // The ad going while the popup stays: the panel returns to its place.
      PersistentSingleton<AdsManager>::Existing()->HideMRec(root);
      Frames(2);
      const eng::Rect back = PanelRect(root);
      EXPECT_NEAR(back.y, own[i].y, 0.5f);
      EXPECT_NEAR(back.height, own[i].height, 0.5f);
      PersistentSingleton<AdsManager>::Existing()->ShowMRec(root);
      Frames(2);
      Tap(p.closeButton);
      Seconds(0.6f);
      EXPECT_EQ(Popup(p.root), nullptr) << p.closeButton << " did not close it";
    }
    TearDown();
  }
}

TEST_F(MRecClearanceTest, ResultScreenButtonsStayClearOfTheMRecAndClaimWorks) {
  for (Screen s : kScreens) {
    for (const char* claim : {"btnClaim", "btnNoThank"}) {
      SCOPED_TRACE(fmt::format("{} at {}x{}", claim, s.w, s.h));
      LoadOn(s, true);
      bm->state = G_STATE::END;
      bm->result = GAME_RESULT::WIN;
      bm->coinEarn = 37;
      const float coins = gc->GetCoin();
      ui->ShowUIResult();
      Seconds(5.5f);  // past the no-thanks delay and its pop-in
      ASSERT_TRUE(ShownMRec()) << "the MREC shows with the result screen";
      CheckButtons(&ui->uiResult->gameObject(), s);
      Tap(claim);
      Seconds(3);
      EXPECT_FALSE(Shown(&ui->uiResult->gameObject()));
      EXPECT_EQ(gc->GetLv(), 5);
      EXPECT_GT(gc->GetCoin(), coins) << "the win's coins are paid";
      TearDown();
    }
  }
}

}  // namespace
