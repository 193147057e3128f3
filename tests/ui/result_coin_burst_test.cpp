// The claim's coin burst on the real play scene: coins fly from the panel to
// the coin counter during the second before the credit, go back to their
// pool, and never show when the player leaves without claiming.
#include <map>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/coin_counter.h"
#include "game/ui/ui_result_coin_burst.h"
#include "hud_fixture.h"

namespace {

class CoinBurstTest : public HudTest {
 protected:
  void Finish() {
    bm->state = G_STATE::END;
    bm->result = GAME_RESULT::WIN;
    bm->coinEarn = 37;
    ui->ShowUIResult();
    Seconds(0.3f);  // scaled in
    r = ui->uiResult;
    burst = r->efxCollectCoin;
  }
  static glm::vec3 World(eng::Transform* t) {
    eng::ui::RectOf(&t->gameObject())->SyncChain();
    return t->position();
  }
  // Active coins flying over the screen.
  std::vector<eng::GameObject*> Coins() const {
    std::vector<eng::GameObject*> out;
    for (eng::Transform* c : burst->transform().children())
      if (c->gameObject().activeInHierarchy()) out.push_back(&c->gameObject());
    return out;
  }
  UIResult* r = nullptr;
  CoinBurst* burst = nullptr;
};

TEST_F(CoinBurstTest, ClaimedCoinsFlyFromThePanelToTheCounterBeforeTheCredit) {
  Load({.coin = 1000, .lv = 4});
  Finish();
  ASSERT_NE(burst, nullptr);
  ASSERT_NE(burst->to, nullptr);
  EXPECT_EQ(burst->to, &ui->textCoin->transform());
  const glm::vec3 panel = World(burst->from), counter = World(burst->to);
  const float credited = gc->GetCoin();
  const int poolSize = eng::Pool().size(burst->coinPool);

  r->OnClickClaim();
  // Fine steps, so a coin is seen close to where its flight ends.
  std::map<eng::GameObject*, float> nearest;  // each coin's closest approach to the counter
  float t = 0;
  size_t most = 0;
  for (; t < 0.98f; t += 0.002f) {
    engine().Step(0.002f);
    std::vector<eng::GameObject*> coins = Coins();
    most = std::max(most, coins.size());
    for (eng::GameObject* c : coins) {
      const float d = glm::distance(c->transform().position(), counter);
      auto [it, fresh] = nearest.emplace(c, d);
      if (!fresh) it->second = std::min(it->second, d);
    }
    if (t > 0.15f && t < 0.2f) {
      // Out of the panel, nowhere near the counter yet.
      for (eng::GameObject* c : coins)
        EXPECT_LT(glm::distance(c->transform().position(), panel),
                  glm::distance(c->transform().position(), counter));
    }
  }
  EXPECT_EQ(most, static_cast<size_t>(burst->count));  // all in the air at once
  EXPECT_EQ(nearest.size(), static_cast<size_t>(burst->count));
  for (auto& [coin, d] : nearest) EXPECT_LT(d, 40.f) << "a coin stopped short of the counter";
  // All landed and back in their pool before the credit.
  EXPECT_FALSE(burst->isPlaying());
  EXPECT_TRUE(Coins().empty());
  EXPECT_EQ(eng::Pool().inUse(burst->coinPool), 0);
  EXPECT_EQ(gc->GetCoin(), credited);
  Seconds(0.1f);
  EXPECT_GT(gc->GetLv(), 4);  // and then the claim went on as before
  EXPECT_EQ(eng::Pool().size(burst->coinPool), poolSize);
}

// The counter shows the balance the player had before this payout while
// the screen is open (not the battle's drops), counts up to the credited
// balance as the claim's coins land, and stays there into the next level.
TEST_F(CoinBurstTest, TheCounterCountsUpAsTheClaimedCoinsLand) {
  Load({.coin = 1000, .lv = 4});
  CoinCounter* counter = ui->coinCounter;
  ASSERT_NE(counter, nullptr);
  bm->SetCoin(1037);  // the battle's drops, counted on the fly
  Seconds(1);
  ASSERT_EQ(counter->shown(), 1037);
  Finish();  // 37 drops x 10 credited
  ASSERT_EQ(gc->GetCoin(), 1370);
  EXPECT_EQ(counter->shown(), 1000);

  r->OnClickClaim();
  float last = counter->shown();
  bool countedWhileFlying = false;
  for (float t = 0; t < 2.5f; t += 0.01f) {
    engine().Step(0.01f);
    EXPECT_GE(counter->shown(), last) << "the counter went back at " << t << " s";
    EXPECT_LE(counter->shown(), 1370);
    if (burst->isPlaying()) {
      const bool landed = burst->inFlight() < burst->count;
      if (!landed) {
        EXPECT_EQ(counter->shown(), 1000) << "counting before a coin landed";
      }
      countedWhileFlying |= counter->shown() > 1000;
    }
    last = counter->shown();
  }
  EXPECT_TRUE(countedWhileFlying);
  EXPECT_EQ(counter->shown(), 1370);
  EXPECT_GT(gc->GetLv(), 4);
}

TEST_F(CoinBurstTest, NoThanksShowsNoCoinsAndAHiddenScreenKeepsNoneInTheAir) {
  Load({.coin = 1000, .lv = 4});
  Finish();
  r->OnClickNoThank();
  Seconds(0.3f);
  EXPECT_FALSE(burst->isPlaying());
  EXPECT_EQ(eng::Pool().inUse(burst->coinPool), 0);

  // A screen hidden while coins fly gives them back at once.
  bm->state = G_STATE::END;
  bm->coinEarn = 37;  // a payout of nothing flies no coins
  ui->ShowUIResult();
  Seconds(0.3f);
  r->OnClickClaim();
  Seconds(0.3f);
  ASSERT_TRUE(burst->isPlaying());
  r->gameObject().SetActive(false);
  EXPECT_FALSE(burst->isPlaying());
  EXPECT_EQ(eng::Pool().inUse(burst->coinPool), 0);
  EXPECT_EQ(burst->to->localScale(), glm::vec3(1));
}

}  // namespace
