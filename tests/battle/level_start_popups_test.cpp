// Popups the battle opens by itself: the rating prompt and the daily gift
// while a level is prepared, and the new-card popup of a first merge. The
// game's own templates are registered; what opened is read off the HUD.
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "content/hud/hud_parts.h"
#include "engine/app/resources.h"
#include "engine/prefs/prefs.h"
#include "game/battle/battle_event.h"
#include "game/progress/game_define.h"
#include "game/progress/remote_config.h"
#include "game/ui/ui_controller.h"

using namespace battle_test;

class LevelStartPopupsTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    content::hud::RegisterPopupTemplates();
  }
  void TearDown() override {
    eng::Resources::ClearPrefabs();
    BattleFixture::TearDown();
  }
  // Sets an integer preference; -1 deletes it (absent counts as 0).
  static void SetFlag(const char* key, int v) {
    if (v < 0)
      eng::Prefs::Get().DeleteKey(key);
    else
      eng::Prefs::Get().SetInt(key, v);
  }
  static bool IsPopup(const eng::GameObject& obj) {
    for (const char* name : {GameDefine::rateUI, GameDefine::dailyGiftUI, GameDefine::newCardUI})
      if (obj.name() == name) return !obj.isDestroyed();
    return false;
  }
  // Names of the popups open on the HUD, in the order they opened.
  std::vector<std::string> Opened() const {
    std::vector<std::string> names;
    for (const eng::Transform* t : ui->transform().children())
      if (IsPopup(t->gameObject())) names.push_back(t->gameObject().name());
    return names;
  }
  // Closes every popup at once, before the next level is prepared.
  void CloseAll() {
    for (eng::Transform* t : ui->transform().children())
      if (IsPopup(t->gameObject())) eng::GameObject::Destroy(&t->gameObject());
  }
};

TEST_F(LevelStartPopupsTest, RatingAndGiftOpenWhileAPreparedLevelMeetsTheirSettings) {
  const std::string rate = GameDefine::rateUI, gift = GameDefine::dailyGiftUI;
  struct Case {
    int stored;  // the fixture's document has one level: the stored level is not clamped here
    int lvShowRate, isShowRate;
    int giftMode, lvShowGift, isShowGift;
    std::vector<std::string> want;
  } cases[] = {
      {4, 5, -1, 1, 9, -1, {}},             // both levels not reached
      {5, 5, -1, 0, 0, -1, {rate}},         // first level that qualifies; gift switched off
      {5, 5, 0, 0, 0, 0, {rate}},           // gift mode 0 never opens it
      {7, 5, 1, 1, 4, -1, {gift}},          // rating already shown once
      {7, 5, 1, 2, 4, 0, {gift}},           // any mode but 0 opens it
      {3, 5, 0, 1, 4, 0, {}},               // one below the gift level
      {9, 5, 0, 1, 4, 1, {rate}},           // gift already shown once
      {57, 5, -1, 1, 4, -1, {rate, gift}},  // both at once: rating first
  };
  for (const Case& c : cases) {
    eng::Prefs::Get().SetInt("lv", c.stored);
    rc->LvShowRate = c.lvShowRate;
    SetFlag(GameDefine::is_show_rate, c.isShowRate);
    rc->DailyGiftMode = c.giftMode;
    rc->LvShowDailyGift = c.lvShowGift;
    SetFlag(GameDefine::is_show_daily_gift, c.isShowGift);
    CloseAll();
    bm->ReloadLevel();
    EXPECT_EQ(Opened(), c.want) << "stored " << c.stored << " rate " << c.lvShowRate << "/"
                                << c.isShowRate << " gift " << c.giftMode << "/" << c.lvShowGift
                                << "/" << c.isShowGift;
  }
}

TEST_F(LevelStartPopupsTest, OnlyTheFirstMergeToALevelOpensTheNewCardPopup) {
  auto merge = [&](int from, int to) {
    BattleObj* a = Spawn("CHARACTER", from, ObjType::ALLY, 4);
    BattleObj* b = Spawn("CHARACTER", to, ObjType::ALLY, 4);
    input->UpgradeLv(a, b);
  };
  merge(0, 1);
  Run(0.3f);
  EXPECT_TRUE(Opened().empty());  // it opens 0.4 s after the merge
  Run(0.2f);
  EXPECT_EQ(Opened(), std::vector<std::string>{GameDefine::newCardUI});
  merge(2, 3);  // the level-5 warrior card is unlocked now
  Run(1.f);
  EXPECT_EQ(Opened().size(), 1u);
}
