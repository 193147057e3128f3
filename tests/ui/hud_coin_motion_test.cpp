// The coin counter and the cost of a purchase on the real play scene: the
// balance is stored at once while the shown number counts to it, and a coin
// purchase shows "-<price>" beside the counter.
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_query.h"
#include "game/battle/character.h"
#include "game/battle/dinosaur.h"
#include "game/ui/coin_counter.h"
#include "game/ui/coin_spend.h"
#include "hud_fixture.h"

namespace {

class HudCoinMotionTest : public HudTest {
 protected:
  float ShownNumber() const { return std::stof(ui->textCoin->text); }
  std::vector<eng::GameObject*> Labels() const {
    std::vector<eng::GameObject*> out;
    for (eng::Transform* c : ui->coinSpend->transform().children())
      if (c->gameObject().activeInHierarchy()) out.push_back(&c->gameObject());
    return out;
  }
  // On the screen canvas or a world one (health bars), in screen pixels.
  eng::Rect ScreenRectOf(eng::GameObject* obj) const {
    auto* rt = eng::ui::RectOf(obj);
    if (!rt || !rt->canvas()) return {};
    if (rt->canvas()->rootCanvas()->renderMode == eng::ui::Canvas::RenderMode::ScreenSpaceOverlay)
      return eng::ui::ScreenRect(rt);
    glm::vec3 corners[4];
    rt->GetWorldCorners(corners);
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& c : corners) {
      const glm::vec2 s(bm->cam->WorldToScreenPoint(c));
      lo = glm::min(lo, s);
      hi = glm::max(hi, s);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  static bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
  }
};

TEST_F(HudCoinMotionTest, TheCounterCountsToTheStoredBalance) {
  Load({.coin = 1000, .lv = 4});
  ASSERT_NE(ui->coinCounter, nullptr);
  EXPECT_EQ(ui->textCoin->text, "1000");  // the level start shows at once
  const float price = ui->dinoPrice;
  ui->OnClickSpawnDinoCoin();
  const float stored = 1000 - price;
  EXPECT_EQ(gc->GetCoin(), stored);  // the rule's balance, unchanged by the look
  EXPECT_EQ(bm->coin, stored);

  // Down, never past either end, and exactly on the balance once it ends.
  float last = 1000;
  bool between = false;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    const float shown = ShownNumber();
    EXPECT_LE(shown, last) << "frame " << i;
    EXPECT_GE(shown, stored) << "frame " << i;
    between |= shown > stored && shown < 1000;
    last = shown;
  }
  EXPECT_TRUE(between) << "the counter jumped instead of counting";
  EXPECT_FALSE(ui->coinCounter->counting());
  EXPECT_EQ(ui->textCoin->text, Util::ConvertNumber(stored));

  // A new value mid-count counts on from the number on screen, up this time.
  bm->SetCoin(stored + 5000);
  Frames(6);
  const float mid = ShownNumber();
  EXPECT_GT(mid, stored);
  bm->SetCoin(stored + 9000);
  Frames(1);
  EXPECT_GE(ShownNumber(), mid);
  Seconds(1.f);
  EXPECT_EQ(ui->textCoin->text, Util::ConvertNumber(stored + 9000));
}

// The cost shows beside the counter and never covers it, nor a unit's health
// bar, in any frame of its flight (the text's whole box counts).
TEST_F(HudCoinMotionTest, APurchaseShowsItsCostClearOfTheCounterAndEveryHealthBar) {
  Load({.coin = 1000, .lv = 4});
  ASSERT_NE(ui->coinSpend, nullptr);
  ASSERT_NE(ui->coinSpend->from, nullptr);
  const float price = ui->charPrice;
  const int poolSize = eng::Pool().size("SpendCoin");
  ui->OnClickSpawnCharacterCoin();
  const eng::Rect counter = ScreenRectOf(&ui->coinSpend->from->gameObject());
  std::vector<eng::Rect> bars;
  for (const auto* list : {&bm->liObjAlly, &bm->liObjEnemy})
    for (BattleObj* u : *list) {
      eng::GameObject* bar = nullptr;
      if (auto* d = u->gameObject().GetComponent<Dinosaur>()) bar = d->hpObj;
      if (auto* c = u->gameObject().GetComponent<Character>()) bar = c->hpObj;
      if (bar && bar->activeInHierarchy()) bars.push_back(ScreenRectOf(bar));
    }
  ASSERT_GE(bars.size(), 2u) << "no health bars on the field";

  std::vector<eng::GameObject*> labels = Labels();
  ASSERT_EQ(labels.size(), 1u);
  eng::GameObject* label = labels[0];
  auto* text = label->GetComponentInChildren<eng::ui::Text>(true);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "-" + Util::ConvertNumber(price));

  int frames = 0;
  for (; frames < 60 && ui->coinSpend->inFlight() > 0; ++frames) {
    std::vector<eng::ui::Graphic*> parts;
    label->GetComponentsInChildren<eng::ui::Graphic>(parts);
    ASSERT_FALSE(parts.empty());
    for (eng::ui::Graphic* g : parts) {
      if (g->color.a < 0.05f) continue;
      const eng::Rect r = ScreenRectOf(&g->gameObject());
      EXPECT_FALSE(Overlap(r, counter))
          << g->gameObject().name() << " covers the counter at frame " << frames;
      for (const eng::Rect& bar : bars)
        EXPECT_FALSE(Overlap(r, bar))
            << g->gameObject().name() << " covers a health bar at frame " << frames;
    }
    Frames(1);
  }
  EXPECT_GT(frames, 20) << "the cost was hardly seen";
  EXPECT_EQ(ui->coinSpend->inFlight(), 0);
  EXPECT_TRUE(Labels().empty());
  EXPECT_EQ(eng::Pool().size("SpendCoin"), poolSize);

  // Three quick purchases fly three labels, all back within a second.
  for (int i = 0; i < 3; ++i) ui->OnClickSpawnDinoCoin();
  EXPECT_EQ(ui->coinSpend->inFlight(), 3);
  Seconds(1.f);
  EXPECT_EQ(ui->coinSpend->inFlight(), 0);
}

}  // namespace
