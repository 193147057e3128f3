// Coin amounts, prices and stats on the HUD, the result screen and the card
// popups stay inside their boxes from 0 to the largest float, laid out with
// the game's font as the renderer draws them, and stay readable and clear of
// the MREC that shows with the result screen and the popups, on the default
// window, a tall phone, a wide window and a tablet.
#include <fmt/format.h>

#include "engine/app/application.h"
#include "engine/gl/font.h"
#include "engine/gl/ui_mesh.h"
#include "engine/ui/ui_query.h"
#include "game/ui/card_item.h"
#include "game/ui/card_ui.h"
#include "game/ui/new_card_ui.h"
#include "hud_fixture.h"
#include "platform/desktop/stand_in_ads.h"

namespace {

// 0, the widest K text, the balance of level 17, and the largest float.
const float kValues[] = {0.f, 9999999.f, 4.26e17f, 3.4e38f};
// Texts narrower than this many pixels on the default window are not read.
constexpr float kReadablePixels = 13;

struct Screen {
  int w, h;
};
const Screen kScreens[] = {{540, 1170}, {1080, 2340}, {900, 1170}, {1536, 2048}};

class NumberFitTest : public HudTest {
 protected:
  void TearDown() override {
    HudTest::TearDown();
    eng::Application::SetScreen(1080, 1920);
    eng::Application::SetDpi(420);
  }

  // Writes `value` as the game shows it into `t` and checks the drawn
  // layout: inside the text's box (less its outline), the box inside its
  // parent, readable, and whole unless the number is beyond any balance.
  void Check(eng::ui::Text* t, float value) {
    ASSERT_NE(t, nullptr);
    t->text = Util::ConvertNumber(value);
    const std::string what = fmt::format("{} = '{}'", t->gameObject().name(), t->text);
    const eng::gl::Font* font = eng::gl::Font::Default();
    ASSERT_NE(font, nullptr);
    auto* rt = eng::ui::RectOf(&t->gameObject());
    const eng::Rect box = rt->rect();
    eng::gl::TextLayout layout;
    eng::gl::LayoutUIText(*font, *t, box, layout);
    const float in = t->outlineWidth;
    for (const eng::gl::TextLine& line : layout.lines) {
      EXPECT_GE(line.x, box.x + in - 0.01f) << what;
      EXPECT_LE(line.x + line.width, box.x + box.width - in + 0.01f) << what;
    }
    EXPECT_LE(layout.blockHeight, box.height - 2 * in + 0.01f) << what;
    const float pixels = layout.fontSize * eng::ui::ScreenRect(rt).width / box.width;
    EXPECT_GE(pixels, kReadablePixels) << what;
    if (value < 1e20f) {
      EXPECT_FALSE(layout.elided) << what << " must show whole";
    }

    eng::Rect own = eng::ui::ScreenRect(rt), parent = eng::ui::ScreenRect(rt->parentRect());
    EXPECT_GE(own.x, parent.x - 0.5f) << what;
    EXPECT_LE(own.x + own.width, parent.x + parent.width + 0.5f) << what;
    if (const std::optional<eng::Rect> mrec = ShownMRec()) {
      EXPECT_FALSE(Overlaps(own, *mrec)) << what << " under the MREC";
    }
  }

  // The screen at the windowed runner's dpi; the ads have loaded.
  void LoadOn(Screen s) {
    eng::Application::SetScreen(s.w, s.h);
    eng::Application::SetDpi(WindowDpi(s.w, s.h));
    // No start popup: its MREC would lie over the HUD it dims.
    Load({.coin = 5000, .lv = 4, .startPopups = false});
    Seconds(1);
    // Folded, as it is long before a result or a look at the cards: opened,
    // the MREC would stand above all of it.
    platform::StandInAds::Current().CollapseBanner();
    Frames(1);
  }
  void CheckCardStats();
};

TEST_F(NumberFitTest, HudBalanceAndPrices) {
  for (Screen s : kScreens) {
    SCOPED_TRACE(fmt::format("{}x{}", s.w, s.h));
    LoadOn(s);
    for (float v : kValues) {
      ui->UpdateTextCoin(v);
      Check(ui->textCoin, v);
      Check(ui->textDinoPrice, v);
      Check(ui->textCharPrice, v);
    }
    TearDown();
  }
}

TEST_F(NumberFitTest, ResultPayouts) {
  for (Screen s : kScreens) {
    SCOPED_TRACE(fmt::format("{}x{}", s.w, s.h));
    LoadOn(s);
    bm->state = G_STATE::END;
    bm->result = GAME_RESULT::WIN;
    bm->coinEarn = 37;
    ui->ShowUIResult();
    Seconds(0.5f);
    ASSERT_TRUE(ShownMRec()) << "the MREC shows with the result screen";
    UIResult* r = ui->uiResult;
    for (float v : kValues) {
      Check(r->textCoinEarn, v);
      Check(r->textCoinClaim, v);
      Check(r->textCoinClaimX2, v);
    }
    TearDown();
  }
}

TEST_F(NumberFitTest, CardStats) {
  for (Screen s : kScreens) {
    SCOPED_TRACE(fmt::format("{}x{}", s.w, s.h));
    LoadOn(s);
    CheckCardStats();
    TearDown();
  }
}

void NumberFitTest::CheckCardStats() {
  ui->ShowUICard();
  ui->ShowNewCardUI(gc->liDinoCard.at(0));
  Seconds(0.8f);
  ASSERT_TRUE(ShownMRec()) << "the MREC shows with the popups";
  CardItem* tile = nullptr;
  NewCardUI* popup = nullptr;
  for (eng::Transform* t : ui->transform().children()) {
    if (auto* album = t->gameObject().GetComponent<CardUI>())
      tile = album->dinoContainer->children().at(0)->gameObject().GetComponent<CardItem>();
    if (auto* n = t->gameObject().GetComponent<NewCardUI>()) popup = n;
  }
  ASSERT_NE(tile, nullptr);
  ASSERT_NE(popup, nullptr);
  // Stats come from the catalogue; the largest we ship must show whole.
  float most = 0;
  for (const auto* cards : {&gc->liDinoCard, &gc->liCharCard})
    for (const Card& c : *cards) most = std::max({most, float(c.hp), float(c.atk)});
  for (float v : {0.f, most}) {
    Check(tile->textHp, v);
    Check(tile->textAtk, v);
    Check(popup->textHp, v);
    Check(popup->textAtk, v);
  }
}

}  // namespace
