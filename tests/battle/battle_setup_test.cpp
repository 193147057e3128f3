// Level preparation: clamping and label, the saved formation, skipped
// records, free-slot choice, spawn stats and the level reset.
#include <algorithm>

#include "battle_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/battle/battle_event.h"
#include "game/progress/global_config.h"
#include "game/progress/remote_config.h"
#include "game/ui/ui_controller.h"

using namespace battle_test;

namespace {
LvData Level(std::vector<BObjData> allies, std::vector<BObjData> enemies) {
  LvData l;
  l.liAOData = std::move(allies);
  l.liEOData = std::move(enemies);
  return l;
}
// Builds n levels without allies, each with one level 1 dinosaur whose slot tells which level was
// loaded. The modulo keeps the slot within 0..14, so index 49 puts it on slot 4.
std::vector<LvData> Levels(int n) {
  std::vector<LvData> v;
  for (int i = 0; i < n; ++i) v.push_back(Level({}, {{"DINOSAUR", 1, i % 15}}));
  return v;
}
std::string Saved() {
  return eng::Prefs::Get().GetString("AllyData", "");
}
}  // namespace

class BattleSetupTest : public BattleFixture {};

// The stored level is zero-based and the label one-based. With 50 levels a stored 57 becomes index
// 49, shown as "LEVEL 50", and -4 becomes index 0, shown as "LEVEL 1".
TEST_F(BattleSetupTest, StoredLevelIsClampedIntoTheDocumentAndLabelled) {
  struct Case {
    int stored, levels, lv;
    const char* label;
  } cases[] = {{0, 50, 0, "LEVEL 1"},
               {57, 50, 49, "LEVEL 50"},
               {-4, 50, 0, "LEVEL 1"},
               {3, 50, 3, "LEVEL 4"}};
  for (const Case& c : cases) {
    // Has to be stored before PrepareLevels, because Prepare picks the level from it.
    eng::Prefs::Get().SetInt("lv", c.stored);
    PrepareLevels(Levels(c.levels));
    EXPECT_EQ(bm->lv, c.lv) << "stored " << c.stored;
    EXPECT_EQ(ui->lv->text, c.label) << "stored " << c.stored;
    // The enemy of the chosen level stands on its slot.
    ASSERT_EQ(bm->liObjEnemy.size(), 1u);
    EXPECT_EQ(bm->liObjEnemy[0]->posIndex, c.lv % 15);
  }
}

TEST_F(BattleSetupTest, EmptyPresetUsesTheSavedFormationOrNothing) {
  PrepareLevels({Level({}, {})});
  EXPECT_TRUE(bm->liObjAlly.empty());  // no saved formation: no ally

  // Each record is type, level, slot. The level below has no preset allies, so these three are
  // what Prepare places.
  gc->SaveAllyData({{"DINOSAUR", 2, 1}, {"CHARACTER", 1, 7}, {"DINOSAUR", 3, 12}});
  PrepareLevels({Level({}, {})});
  ASSERT_EQ(bm->liObjAlly.size(), 3u);
  EXPECT_EQ(bm->liAllyPosObj[1]->detail.lv, 2);
  EXPECT_EQ(bm->liAllyPosObj[7]->detail.charType, CharacterType::CHARACTER);
  EXPECT_EQ(bm->liAllyPosObj[12]->detail.lv, 3);

  // A broken saved text counts as none.
  eng::Prefs::Get().SetString("AllyData", "{not json");
  PrepareLevels({Level({}, {})});
  EXPECT_TRUE(bm->liObjAlly.empty());
}

TEST_F(BattleSetupTest, PresetAlliesReplaceTheSavedFormation) {
  gc->SaveAllyData({{"DINOSAUR", 5, 0}, {"DINOSAUR", 5, 1}, {"DINOSAUR", 5, 2}});
  PrepareLevels({Level({{"CHARACTER", 1, 10}, {"DINOSAUR", 1, 4}}, {})});
  EXPECT_EQ(bm->liObjAlly.size(), 2u);
  // The saved text runs in slot order, not preset order: the warrior is listed first but sits on
  // slot 10, after the dinosaur on slot 4. None of the three formerly saved units remains.
  EXPECT_EQ(
      Saved(),
      R"({"liAOData":[{"type":"DINOSAUR","lv":1,"posIndex":4},{"type":"CHARACTER","lv":1,"posIndex":10}]})");
}

class MissingTemplateTest : public BattleSetupTest {
 protected:
  // Level 3 is a valid level, so a level 3 dinosaur passes the range checks and fails only when
  // its pool is looked up.
  bool WantPool(const std::string& name) const override { return name != "DinoLv3"; }
};

TEST_F(MissingTemplateTest, BadRecordsAreSkippedWithALogLineAndTheRestOfTheLevelStays) {
  LogCapture log;
  // Records are taken in list order, so the dinosaur that reaches slot 2 first keeps it and the
  // warrior after it is refused. One good record per side survives, which shows that a bad one
  // does not stop those behind it.
  PrepareLevels({Level({{"DINOSAUR", 0, 0},   // level below 1
                        {"DINOSAUR", 11, 1},  // level above 10
                        {"DINOSAUR", 1, 15},  // outside the ally grid
                        {"DINOSAUR", 1, -1},  // absent slot
                        {"DINOSAUR", 1, 2},   // fine
                        {"CHARACTER", 1, 2},  // slot taken
                        {"DINOSAUR", 3, 3}},  // no such template
                       {{"CHARACTER", 2, 20}, {"CHARACTER", 2, 4}})});
  ASSERT_EQ(bm->liObjAlly.size(), 1u);
  EXPECT_EQ(bm->liObjAlly[0]->posIndex, 2);
  ASSERT_EQ(bm->liObjEnemy.size(), 1u);
  EXPECT_EQ(bm->liObjEnemy[0]->posIndex, 4);
  // Has keeps the lines it has drained, so these checks can come in any order.
  EXPECT_TRUE(log.Has("level 0 is outside 1..10"));
  EXPECT_TRUE(log.Has("level 11 is outside 1..10"));
  EXPECT_TRUE(log.Has("slot 15 is outside the grid"));
  EXPECT_TRUE(log.Has("slot 2 is taken"));
  EXPECT_TRUE(log.Has("slot 20 is outside the grid"));
  EXPECT_TRUE(log.Has("no pool 'DinoLv3'"));
}

// Slots 0..4, 5..9 and 10..14 are the three rows. The choice is random within the rearmost row
// that has a free slot, moving forward only when that row is full.
TEST_F(BattleSetupTest, GetRandomPosIndexFillsTheThirdRowFirst) {
  PrepareLevels({Level({}, {})});
  // Nothing is spawned between draws, so all twenty choose from the same empty row.
  for (int i = 0; i < 20; ++i) {
    int slot = bm->GetRandomPosIndex();
    EXPECT_GE(slot, 10);
    EXPECT_LE(slot, 14);
  }
  for (int s = 10; s <= 14; ++s) Spawn("DINOSAUR", s, ObjType::ALLY, 1);
  for (int s : {5, 6, 8, 9}) Spawn("DINOSAUR", s, ObjType::ALLY, 1);
  EXPECT_EQ(bm->GetRandomPosIndex(), 7);  // the only free slot of the second row
  Spawn("DINOSAUR", 7, ObjType::ALLY, 1);
  for (int i = 0; i < 20; ++i) EXPECT_LE(bm->GetRandomPosIndex(), 4);
  for (int s = 0; s <= 4; ++s) Spawn("DINOSAUR", s, ObjType::ALLY, 1);
  // With all fifteen ally slots taken there is no slot to give, and -1 says so. SpawnRandomDino
  // accepts that value and adds no unit.
  EXPECT_EQ(bm->GetRandomPosIndex(), -1);
  size_t before = bm->liObjAlly.size();
  bm->SpawnRandomDino(-1, 1);
  EXPECT_EQ(bm->liObjAlly.size(), before);
}

TEST_F(BattleSetupTest, SpawnTakesItsPoolAnchorAndCardStatsAndSaves) {
  PrepareLevels({Level({}, {})});
  int before = PoolInUse("CharacterLv4");
  BattleObj* u = Spawn("CHARACTER", 3, ObjType::ALLY, 4);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(PoolInUse("CharacterLv4"), before + 1);
  EXPECT_EQ(u->transform().position(), Anchors::Ally(3));
  // Cards are indexed from zero, so level 4 reads entry 3. That it equals the slot number here is
  // chance.
  EXPECT_EQ(u->detail.hp, gc->liCharCard[3].hp);
  EXPECT_EQ(u->detail.atk, gc->liCharCard[3].atk);
  EXPECT_EQ(u->detail.charType, CharacterType::CHARACTER);
  EXPECT_TRUE(u->col->isTrigger);
  EXPECT_EQ(bm->liAllyPosObj[3], u);
  // The spawn itself wrote the formation; the test calls no save.
  EXPECT_EQ(Saved(), R"({"liAOData":[{"type":"CHARACTER","lv":4,"posIndex":3}]})");

  // Any text but "DINOSAUR" is a warrior; enemies spawn on their own anchors.
  BattleObj* e = Spawn("dinosaur", 3, ObjType::ENEMY, 2);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->detail.charType, CharacterType::CHARACTER);
  EXPECT_EQ(e->transform().position(), Anchors::Enemy(3));
  EXPECT_EQ(bm->liEnemyPosObj[3], e);
}

TEST_F(BattleSetupTest, ReloadReturnsEveryUnitAndResetsTheBattle) {
  PrepareLevels({Level({{"DINOSAUR", 1, 12}}, {{"DINOSAUR", 1, 2}, {"CHARACTER", 1, 3}})});
  bm->liObjEnemy[0]->GetAtk(100000);  // one dead unit goes back too
  bm->coinEarn = 40;
  bm->state = G_STATE::END;
  // The objects are noted before the reset, since afterwards the unit lists can no longer be
  // relied on to reach them.
  std::vector<eng::GameObject*> old;
  for (auto* u : bm->liObjAlly) old.push_back(&u->gameObject());
  for (auto* u : bm->liObjEnemy) old.push_back(&u->gameObject());
  bm->ResetData();
  for (auto* go : old) EXPECT_FALSE(go->activeSelf());
  // Zero means that the ally, the living enemy and the killed one all went back.
  EXPECT_EQ(PoolInUse("DinoLv1"), 0);
  EXPECT_EQ(PoolInUse("CharacterLv1"), 0);
  EXPECT_EQ(bm->state, G_STATE::PREPARE);
  bm->Prepare();
  EXPECT_EQ(bm->coinEarn, 0);
  EXPECT_EQ(bm->liObjEnemy.size(), 2u);
  // The first enemy was killed above, so a unit taken from the pool again must not keep its dead
  // flag.
  EXPECT_FALSE(bm->liObjEnemy[0]->isDie);
}

TEST_F(BattleSetupTest, NextLevelAdvancesTheStoredLevel) {
  PrepareLevels(Levels(5));
  // The prepared level is still 0 while the store now says 1. Ending on 2 shows that NextLevel
  // counts from the stored value, not from bm->lv.
  eng::Prefs::Get().SetInt("lv", 1);
  bm->NextLevel();
  EXPECT_EQ(gc->GetLv(), 2);
  EXPECT_EQ(bm->lv, 2);
}
