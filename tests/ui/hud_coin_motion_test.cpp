// The coin counter and the cost of a purchase on the real play scene: the
// balance is stored at once while the shown number counts to it, and a coin
// purchase flies "-<price>" from the counter toward the bought unit's slot.
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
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
  static glm::vec3 World(eng::Transform* t) {
    eng::ui::RectOf(&t->gameObject())->SyncChain();
    return t->position();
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

TEST_F(HudCoinMotionTest, APurchaseFliesItsCostFromTheCounterToTheSlot) {
  Load({.coin = 1000, .lv = 4});
  ASSERT_NE(ui->coinSpend, nullptr);
  const float price = ui->charPrice;
  const std::vector<BattleObj*> before = bm->liAllyPosObj;
  const glm::vec3 counter = World(ui->coinSpend->from);
  const int poolSize = eng::Pool().size("SpendCoin");
  ui->OnClickSpawnCharacterCoin();
  int slot = -1;
  for (size_t i = 0; i < before.size(); ++i)
    if (!before[i] && bm->liAllyPosObj[i]) slot = static_cast<int>(i);
  ASSERT_GE(slot, 0) << "no warrior bought";
  const glm::vec2 target(
      bm->cam->WorldToScreenPoint(bm->liAllyPos[slot]->position() + glm::vec3(0, 1.f, 0)));

  std::vector<eng::GameObject*> labels = Labels();
  ASSERT_EQ(labels.size(), 1u);
  eng::GameObject* label = labels[0];
  auto* text = label->GetComponentInChildren<eng::ui::Text>(true);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "-" + Util::ConvertNumber(price));
  EXPECT_LT(glm::distance(glm::vec2(label->transform().position()), glm::vec2(counter)), 2.f);

  // It travels toward the slot and is back in its pool within a second.
  float closest = 1e9f;
  for (int i = 0; i < 60 && ui->coinSpend->inFlight() > 0; ++i) {
    closest = std::min(closest, glm::distance(glm::vec2(label->transform().position()), target));
    Frames(1);
  }
  EXPECT_LT(closest, 40.f) << "the cost never reached the slot";
  EXPECT_EQ(ui->coinSpend->inFlight(), 0);
  EXPECT_TRUE(Labels().empty());
  EXPECT_EQ(eng::Pool().size("SpendCoin"), poolSize);

  // Three quick purchases fly three labels; a full grid flies none.
  for (int i = 0; i < 3; ++i) ui->OnClickSpawnDinoCoin();
  EXPECT_EQ(ui->coinSpend->inFlight(), 3);
  Seconds(1.f);
  EXPECT_EQ(ui->coinSpend->inFlight(), 0);
}

}  // namespace
