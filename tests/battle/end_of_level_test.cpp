// End of a level: win and loss once and only once, the result screen
// timing, refusing an empty fight, an enemy-less level, level analytics.
#include "battle_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/particle_system.h"
#include "game/battle/battle_event.h"
#include "game/battle/character.h"
#include "game/battle/dinosaur.h"
#include "game/progress/remote_config.h"
#include "platform/desktop/analytics_desktop.h"

using namespace battle_test;

// Ends battles by dealing far more damage than a level-1 unit can take, then checks the state, the
// result and the poses of the survivors. The result screen is watched through onShowResult: SetUp
// subscribes a recorder, and shown collects each result in order. Because the event comes some
// time after the end, a test has to Run past that delay before it reads shown. The last test
// leaves fighting aside and checks the analytics events sent when a level is prepared.
class EndOfLevelTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    // Subscribed after the base SetUp, since bm has to exist by then. The lambda writes into this
    // fixture's own vector.
    bm->onShowResult.Subscribe([this](GAME_RESULT r) { shown.push_back(r); });
  }
  std::vector<GAME_RESULT> shown;
};

TEST_F(EndOfLevelTest, LastEnemyDownIsAWinOnceWithTheResultScreen1_5sLater) {
  std::vector<BattleObj*> allies = {Spawn("CHARACTER", 10, ObjType::ALLY, 1),
                                    Spawn("CHARACTER", 11, ObjType::ALLY, 1),
                                    Spawn("CHARACTER", 12, ObjType::ALLY, 1)};
  BattleObj* e1 = Spawn("CHARACTER", 0, ObjType::ENEMY, 1);
  BattleObj* e2 = Spawn("CHARACTER", 1, ObjType::ENEMY, 1);
  StartFight();
  e1->GetAtk(100000);
  EXPECT_EQ(bm->state, G_STATE::BATTLE);
  e2->GetAtk(100000);
  EXPECT_EQ(bm->state, G_STATE::END);
  EXPECT_EQ(bm->result, GAME_RESULT::WIN);
  for (BattleObj* a : allies) EXPECT_EQ(static_cast<Character*>(a)->currState, "Victory");
  EXPECT_TRUE(bm->confettiEfx->isPlaying());
  Run(1.4f);
  EXPECT_TRUE(shown.empty());
  // 1.4 s and then 1.6 s after the win: the two checks bracket the 1.5 s delay.
  Run(0.2f);
  ASSERT_EQ(shown.size(), 1u);
  // Later deaths change nothing and open nothing.
  for (BattleObj* a : allies) a->GetAtk(100000);
  // Both sides are dead by now, so a check that ignored the END state could turn the win into a
  // loss or open a second screen.
  bm->CheckEndGame();
  Run(2.f);
  EXPECT_EQ(bm->result, GAME_RESULT::WIN);
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(EndOfLevelTest, LastAllyDownIsALossWithoutConfetti) {
  BattleObj* a = Spawn("DINOSAUR", 12, ObjType::ALLY, 1);
  BattleObj* e1 = Spawn("CHARACTER", 0, ObjType::ENEMY, 1);
  BattleObj* e2 = Spawn("CHARACTER", 1, ObjType::ENEMY, 1);
  e2->GetAtk(100000);  // dead before the fight: no victory for it
  // Set by hand so that a victory pose wrongly given to a dead unit would show as a changed state
  // below.
  static_cast<Character*>(e2)->currState = "Die";
  StartFight();
  a->GetAtk(100000);
  EXPECT_EQ(bm->result, GAME_RESULT::LOSE);
  EXPECT_EQ(static_cast<Character*>(e1)->currState, "Victory");
  EXPECT_EQ(static_cast<Character*>(e2)->currState, "Die");
  EXPECT_FALSE(bm->confettiEfx->isPlaying());
  Run(1.6f);
  EXPECT_EQ(shown, std::vector<GAME_RESULT>{GAME_RESULT::LOSE});
}

TEST_F(EndOfLevelTest, DeathsWhilePreparingAreIgnored) {
  BattleObj* a = Spawn("DINOSAUR", 12, ObjType::ALLY, 1);
  Spawn("DINOSAUR", 0, ObjType::ENEMY, 1);
  // This is the only ally, so the same death during BATTLE would be a loss. In PREPARE it must not
  // end anything.
  a->GetAtk(100000);
  EXPECT_EQ(bm->state, G_STATE::PREPARE);
  Run(2.f);
  EXPECT_TRUE(shown.empty());
}

TEST_F(EndOfLevelTest, FightWithoutAnAllyIsRefused) {
  Spawn("DINOSAUR", 0, ObjType::ENEMY, 1);
  LogCapture log;
  EXPECT_FALSE(bm->CanStartFight());
  EXPECT_EQ(bm->state, G_STATE::PREPARE);
  EXPECT_TRUE(log.Has("Fight refused"));
  Spawn("DINOSAUR", 12, ObjType::ALLY, 1);
  EXPECT_TRUE(bm->CanStartFight());
}

TEST_F(EndOfLevelTest, ALevelWithoutEnemiesIsWonWhenTheFightStarts) {
  BattleObj* a = Spawn("DINOSAUR", 12, ObjType::ALLY, 1);
  ASSERT_TRUE(bm->CanStartFight());
  // No unit has to die here: starting the fight is itself enough to find the enemy side empty.
  StartFight();
  EXPECT_EQ(bm->state, G_STATE::END);
  EXPECT_EQ(bm->result, GAME_RESULT::WIN);
  EXPECT_EQ(static_cast<Dinosaur*>(a)->currState, "Victory");
  Run(1.6f);
  EXPECT_EQ(shown, std::vector<GAME_RESULT>{GAME_RESULT::WIN});
}

TEST_F(EndOfLevelTest, LevelEventNamesGroupHighLevelsByTen) {
  struct Case {
    int lv;
    const char* name;
  } cases[] = {{0, "lv_0"},   {29, "lv_29"}, {30, "lv_30"},
               {35, "lv_30"}, {47, "lv_40"}, {120, "lv_120"}};
  // Up to 29 each level has its own name; from 30 on the last digit drops to 0, so 35 gives lv_30
  // and 47 gives lv_40.
  for (const Case& c : cases) EXPECT_EQ(BattleManager::LevelEventName(c.lv), c.name) << c.lv;

  // Install takes ownership, so the raw pointer is kept only to read the recorded events.
  auto* client = new platform::DesktopAnalytics("");
  platform::Analytics::Install(std::unique_ptr<platform::Analytics>(client));
  eng::Prefs::Get().SetInt("lv", 35);
  bm->Prepare();  // 35 is past this one-level document: the event keeps the stored level
  ASSERT_EQ(client->events().size(), 2u);
  EXPECT_EQ(client->events()[0].name, "lv_30");
  ASSERT_EQ(client->events()[0].params.size(), 1u);
  EXPECT_EQ(client->events()[0].params[0].name, "level_in_game");
  EXPECT_EQ(std::get<int64_t>(client->events()[0].params[0].value), 35);
  EXPECT_EQ(client->events()[1].name, "level_start_35");
  EXPECT_TRUE(client->events()[1].params.empty());
  // The level actually played is clamped to the only one there is, index 0, while both events
  // above carry the stored 35.
  EXPECT_EQ(bm->lv, 0);
}
