// The store's reads of the battle controller: the ally slot array becomes
// the saved formation, the battle level drives the coin divisor.
#include "game/battle/battle_manager.h"
#include "game/battle/battle_obj.h"
#include "game/progress/util.h"
#include "progress_fixture.h"

namespace {

class BattleReadsTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    // Inactive objects: only the fields are read, the controller never starts.
    auto* obj = eng::GameObject::Create("BattleManager");
    obj->SetActive(false);
    bm = obj->AddComponent<BattleManager>();
    BattleManager::instance = bm;
    bm->liAllyPosObj.assign(15, nullptr);
  }
  void TearDown() override {
    BattleManager::instance = nullptr;
    ProgressTest::TearDown();
  }
  BattleObj* Unit(CharacterType kind, int lv, int slot) {
    auto* obj = eng::GameObject::Create("unit");
    obj->SetActive(false);
    auto* u = obj->AddComponent<BattleObj>();
    u->detail.charType = kind;
    u->detail.lv = lv;
    u->detail.posIndex = slot;
    u->posIndex = slot;
    bm->liAllyPosObj[slot] = u;
    return u;
  }
  BattleManager* bm = nullptr;
};

TEST_F(BattleReadsTest, SavedFormationFollowsTheSlotsInAscendingOrder) {
  GlobalConfig* gc = MakeGlobalConfig();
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
  GlobalConfig* gc = MakeGlobalConfig();
  gc->SaveAllyData({{"DINOSAUR", 1, 12}});
  const std::string saved = prefs().GetString("AllyData");
  BattleManager::instance = nullptr;
  gc->SaveAllyData();
  EXPECT_EQ(prefs().GetString("AllyData"), saved);
}

TEST_F(BattleReadsTest, AtkPriceUsesTheBattleLevel) {
  MakeRemoteConfig();
  const struct {
    int lv;
    float price;
  } cases[] = {{0, 100}, {1, 100}, {7, 700}, {35, 2000}};
  for (const auto& c : cases) {
    bm->lv = c.lv;
    EXPECT_EQ(Util::GetAtkPrice(), c.price) << c.lv;
  }
  BattleManager::instance = nullptr;
  EXPECT_EQ(Util::GetAtkPrice(), 100);
}

}  // namespace
