// The store's reads of the running battle: the battle controller registers
// itself on creation, its ally slots become the saved formation and its level
// drives the coin divisor; once it is gone the saved formation is kept and
// coin drops use level 0.
#include "game/progress/battle_reads.h"

#include "game/battle/battle_manager.h"
#include "game/battle/battle_obj.h"
#include "game/progress/util.h"
#include "progress_fixture.h"

namespace {

class BattleReadsTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    bm = MakeBattleManager();
  }
  // A real controller, awoken (so it registers itself) and parked inactive:
  // only its fields are read, it never starts.
  BattleManager* MakeBattleManager() {
    auto* obj = eng::GameObject::Create("BattleManager");
    obj->SetActive(false);
    auto* made = obj->AddComponent<BattleManager>();
    made->liAllyPosObj.assign(15, nullptr);
    obj->SetActive(true);
    obj->SetActive(false);
    return made;
  }
  void DestroyNow(BattleManager* which) {
    eng::GameObject::Destroy(&which->gameObject());
    Frames(1);
  }
  BattleObj* Unit(CharacterType kind, int lv, int slot) {
    auto* obj = eng::GameObject::Create("unit");
    obj->SetActive(false);
    auto* u = obj->AddComponent<BattleObj>();
    u->detail.charType = kind;
    u->detail.lv = lv;
    u->detail.posIndex = slot;
    u->posIndex = slot;
    bm->liAllyPosObj[static_cast<size_t>(slot)] = u;
    return u;
  }
  BattleManager* bm = nullptr;
};

TEST_F(BattleReadsTest, TheLastCreatedControllerIsReadUntilItIsDestroyed) {
  EXPECT_EQ(BattleReads::Current(), bm);
  BattleManager* later = MakeBattleManager();
  EXPECT_EQ(BattleReads::Current(), later);
  // The older one going away leaves the newer one's registration alone.
  DestroyNow(bm);
  EXPECT_EQ(BattleReads::Current(), later);
  DestroyNow(later);
  EXPECT_EQ(BattleReads::Current(), nullptr);
}

TEST_F(BattleReadsTest, SavedFormationFollowsTheSlotsInAscendingOrder) {
  GlobalConfig* gc = MakeGlobalConfig();
  // Slot 10 is filled before slot 3, so a list saved in order of creation would fail the
  // comparison.
  Unit(CharacterType::CHARACTER, 4, 10);
  Unit(CharacterType::DINOSAUR, 2, 3);
  gc->SaveAllyData();
  EXPECT_EQ(prefs().GetString("AllyData"),
            R"({"liAOData":[{"type":"DINOSAUR","lv":2,"posIndex":3},)"
            R"({"type":"CHARACTER","lv":4,"posIndex":10}]})");

  bm->liAllyPosObj.assign(15, nullptr);
  gc->SaveAllyData();
  EXPECT_EQ(prefs().GetString("AllyData"), R"({"liAOData":[]})");
}

TEST_F(BattleReadsTest, WithoutAControllerTheSavedFormationIsKept) {
  DestroyNow(bm);
  GlobalConfig* gc = MakeGlobalConfig();
  gc->SaveAllyData({{"DINOSAUR", 1, 12}});
  const std::string saved = prefs().GetString("AllyData");
  gc->SaveAllyData();
  EXPECT_EQ(prefs().GetString("AllyData"), saved);
  EXPECT_TRUE(Logged("progress: no battle controller"));
}

TEST_F(BattleReadsTest, AtkPriceUsesTheBattleLevel) {
  // The settings come after the frame, so their start-up does not run.
  bm->lv = 7;
  DestroyNow(bm);
  MakeRemoteConfig();
  EXPECT_EQ(Util::GetAtkPrice(), 100) << "no battle: level 0";

  bm = MakeBattleManager();
  const struct {
    int lv;
    float price;
  } cases[] = {{0, 100}, {1, 100}, {7, 700}, {35, 2000}};
  for (const auto& c : cases) {
    bm->lv = c.lv;
    EXPECT_EQ(Util::GetAtkPrice(), c.price) << c.lv;
  }
}

}  // namespace
