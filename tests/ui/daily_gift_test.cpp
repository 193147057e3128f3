// The seven-day gift on the real play scene: the calendar's day arithmetic
// on the local clock, the HUD badge, and the popup's claims onto free slots.
#include "game/ui/daily_gift.h"

#include <map>
#include <utility>

#include "game/battle/battle_obj.h"
#include "game/ui/daily_gift_item.h"
#include "hud_fixture.h"

namespace {

// Drives the gift through a running scene and reads the outcome from the preference store, the
// ally grid, the HUD and the popup's tiles. Load comes first in each test, because it creates the
// engine and store and sets the clock to its own start date. The tests then write a claim record
// where they need one, move the clock, and refresh the badge or open the popup. Stored numbers and
// gift ids count from 0, so day 1 is 0 and day 7 is 6.
class DailyGiftTest : public HudTest {
 protected:
  // A text that does not parse ends only this helper: the test is marked failed but runs on with
  // the old clock.
  void SetClock(const char* text) {
    eng::LocalDateTime t;
    ASSERT_TRUE(eng::LocalDateTime::Parse(text, t)) << text;
    engine().wallClock().Set(t);
  }
  // A negative number or an empty date leaves its key as it was, so a caller that wants "never
  // stored" has to delete the keys first.
  void SetRecord(int number, const std::string& date) {
    if (number >= 0) GlobalConfig::SetDailyGiftNumber(number);
    if (!date.empty()) GlobalConfig::SetDailyGiftDate(date);
  }
  // Runs one frame before looking the popup up; null means none is in the scene.
  DailyGift* Open() {
    ui->ShowDailyGiftUI();
    Frames(1);
    return engine().FindObjectOfType<DailyGift>();
  }
  // Allies by (kind, level).
  std::map<std::pair<CharacterType, int>, int> Army() const {
    // Empty slots are skipped. Callers index the returned map directly, so a kind and level nobody
    // has reads as 0.
    std::map<std::pair<CharacterType, int>, int> out;
    for (BattleObj* u : bm->liAllyPosObj)
      if (u) ++out[{u->detail.charType, u->detail.lv}];
    return out;
  }
  // Fills free ally slots with level-1 warriors until `free` are left.
  void LeaveFree(int free) {
    // Ends at the wanted count or when no free position is left (a negative index). With `free` 4
    // it stops at 11 of the 15 slots taken.
    while (bm->GetRandomPosIndex() >= 0 && 15 - Allies() > free)
      bm->SpawnRandomCharacter(bm->GetRandomPosIndex(), 1);
    // The loop only adds units, so a grid that is already too full is caught here.
    ASSERT_EQ(15 - Allies(), free);
  }
  // Names a tile by its visible parts, the first match winning; "today" text on a claimed tile
  // separates a claim just made from an older one. "broken" stands for a mix that fits no state,
  // so it fails the comparison.
  static const char* Look(const DailyGiftItem* t) {
    if (Shown(t->bgActive)) return "active";
    if (Shown(t->bgClaimed)) return Shown(t->textToday) ? "justClaimed" : "claimed";
    return Shown(t->bgDisable) && Shown(t->textDay) ? "ahead" : "broken";
  }
};

TEST_F(DailyGiftTest, CalendarOffersTheDayAfterTheLastClaimOncePerLocalDate) {
  Load({.lv = 1});
  // totalDay counts calendar dates, not 24-hour spans: one minute across midnight gives 1.
  // activeDay is the stored number plus one however many days were missed, or -1 when nothing is
  // due. An unreadable date keeps the number and counts as one day passed, so stored 2 offers 3. A
  // complete calendar yields 7, past the last gift, and is not ready.
  struct Case {
    const char* what;
    int number;        // -1: never stored
    std::string date;  // empty: never stored
    const char* now;
    int totalDay, activeDay;
    bool ready;
  } cases[] = {
      {"fresh install", -1, "", "2024-03-04 10:00:00", 1, 0, true},
      {"claimed 23:59, now 00:00", 0, "2024-03-04 23:59:00", "2024-03-05 00:00:00", 1, 1, true},
      {"claimed earlier today", 0, "2024-03-04 00:00:01", "2024-03-04 23:59:59", 0, -1, false},
      {"Monday to Friday gives day 2", 0, "2024-03-04 12:00:00", "2024-03-08 09:00:00", 4, 1, true},
      {"clock set back an hour", 1, "2024-03-05 12:00:00", "2024-03-05 11:00:00", 0, -1, false},
      {"clock set back a day", 1, "2024-03-05 12:00:00", "2024-03-04 20:00:00", 0, -1, false},
      {"set back, then the next day", 1, "2024-03-05 12:00:00", "2024-03-06 00:00:00", 1, 2, true},
      {"unreadable stored date", 2, "05/03/2024 noon", "2024-03-05 11:00:00", 1, 3, true},
      {"impossible stored date", 2, "2024-02-31 10:00:00", "2024-03-05 11:00:00", 1, 3, true},
      {"complete calendar", 6, "2024-03-01 10:00:00", "2024-03-09 10:00:00", 8, 7, false},
  };
  // All rows share one scene and store, so without the deletes a "never stored" row would inherit
  // the record of the row before.
  for (const Case& c : cases) {
    eng::Prefs::Get().DeleteKey(GameDefine::daily_gift_number);
    eng::Prefs::Get().DeleteKey(GameDefine::daily_gift_date);
    SetRecord(c.number, c.date);
    SetClock(c.now);
    EXPECT_EQ(DailyGift::GetTotalDay(), c.totalDay) << c.what;
    EXPECT_EQ(DailyGift::GetActiveDay(), c.activeDay) << c.what;
    ui->UpdateDailyGiftState();
    Frames(1);
    EXPECT_EQ(ui->isDailyGiftReady, c.ready) << c.what;
    EXPECT_EQ(Shown(ui->tagDailyGift), c.ready) << c.what;
    EXPECT_EQ(ui->countDownDailyGift->text == "READY", c.ready) << c.what;
  }
}

TEST_F(DailyGiftTest, FreshInstallClaimsOneLevelOneDinosaurAndCloses) {
  Load({.lv = 1});
  SetClock("2024-03-04 23:59:00");
  ui->UpdateDailyGiftState();
  DailyGift* popup = Open();
  ASSERT_NE(popup, nullptr);
  // Opening it by hand also sets the flag that keeps it from opening by itself at a level start.
  EXPECT_EQ(eng::Prefs::Get().GetInt(GameDefine::is_show_daily_gift, 0), 1);
  ASSERT_EQ(popup->liItem.size(), 7u);
  EXPECT_EQ(popup->giftId, 0);
  EXPECT_STREQ(Look(popup->liItem[0]), "active");
  for (size_t k = 1; k < 7; ++k) EXPECT_STREQ(Look(popup->liItem[k]), "ahead") << k;
  EXPECT_TRUE(Shown(popup->btnClaim));
  EXPECT_TRUE(Shown(popup->btnClaimX2));

  popup->OnClickClaim();
  EXPECT_EQ((Army()[{CharacterType::DINOSAUR, 1}]), 1);
  EXPECT_EQ(Allies(), 1);
  EXPECT_EQ(GlobalConfig::GetDailyGiftNumber(), 0);
  EXPECT_EQ(GlobalConfig::GetDailyGiftDate(), "2024-03-04 23:59:00");
  EXPECT_STREQ(Look(popup->liItem[0]), "justClaimed");
  EXPECT_FALSE(Shown(popup->btnClaim));
  EXPECT_FALSE(Shown(popup->btnClaimX2));
  EXPECT_FALSE(ui->isDailyGiftReady);
  popup->OnClickClaim();  // a second press of a hidden button gives nothing more
  EXPECT_EQ(Allies(), 1);

  Seconds(1.5f);  // closes by itself 1 s after the claim, then its 0.3 s tween
  EXPECT_EQ(engine().FindObjectOfType<DailyGift>(), nullptr);

  // Opened again the same day: day 1 claimed, nothing to take.
  SetClock("2024-03-04 23:59:59");
  // The reopened popup no longer shows the "today" text, hence "claimed" where the first one ended
  // on "justClaimed".
  popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_STREQ(Look(popup->liItem[0]), "claimed");
  EXPECT_STREQ(Look(popup->liItem[1]), "ahead");
  EXPECT_FALSE(Shown(popup->btnClaim));
  // A minute later, past midnight: day 2 is offered.
  popup->OnClickClose();
  // Leaves time for the closing tween, so that the next lookup cannot find the old popup.
  Seconds(0.5f);
  SetClock("2024-03-05 00:00:30");
  popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->giftId, 1);
  EXPECT_STREQ(Look(popup->liItem[1]), "active");
}

TEST_F(DailyGiftTest, DaySevenDoubleClaimFillsFreeSlotsInGiftOrder) {
  // The double claim is two dinosaurs, then two warriors, placed until the slots run out: 3 free
  // slots take both dinosaurs and one warrior, 1 takes a single dinosaur.
  struct Case {
    int free;
    int dinos, warriors;  // level-7 units given
  } cases[] = {{4, 2, 2}, {3, 2, 1}, {1, 1, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    Load({.lv = 1});
    Seconds(1);  // the rewarded video loads
    // Day 6 was claimed the day before, so the popup offers index 6.
    SetRecord(5, "2024-03-03 18:00:00");
    SetClock("2024-03-04 08:00:00");
    // The fillers are level 1 and the gifts level 7, so the counts below see only the gifts.
    LeaveFree(c.free);
    DailyGift* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->giftId, 6);
    popup->OnClickClaimX2();
    // The units are counted only after the ad has closed and the reward has been decided.
    WatchRewardedAd();
    auto army = Army();
    EXPECT_EQ((army[{CharacterType::DINOSAUR, 7}]), c.dinos) << c.free << " free";
    EXPECT_EQ((army[{CharacterType::CHARACTER, 7}]), c.warriors) << c.free << " free";
    // A full grid still records the day as claimed.
    EXPECT_EQ(GlobalConfig::GetDailyGiftNumber(), 6) << c.free << " free";
    // Drops the engine and store by hand so that the next row loads a new game; the framework
    // calls it once more after the last row.
    TearDown();
  }
}

TEST_F(DailyGiftTest, CompleteCalendarShowsSevenClaimedTilesForGood) {
  Load({.lv = 1});
  SetRecord(6, "2024-03-01 10:00:00");
  // One day and ten months after the last claim: the calendar does not start over.
  for (const char* now : {"2024-03-02 10:00:00", "2025-01-01 00:00:00"}) {
    SetClock(now);
    ui->UpdateDailyGiftState();
    DailyGift* popup = Open();
    ASSERT_NE(popup, nullptr);
    for (size_t k = 0; k < 7; ++k) EXPECT_STREQ(Look(popup->liItem[k]), "claimed") << now;
    EXPECT_FALSE(Shown(popup->btnClaim)) << now;
    EXPECT_FALSE(Shown(popup->btnClaimX2)) << now;
    EXPECT_FALSE(ui->isDailyGiftReady) << now;
    EXPECT_NE(ui->countDownDailyGift->text, "READY") << now;
    popup->OnClickClose();
    Seconds(0.5f);
    EXPECT_EQ(engine().FindObjectOfType<DailyGift>(), nullptr);
  }
}

TEST_F(DailyGiftTest, OpensByItselfOnceFromItsLevel) {
  Load({.lv = 4});  // LvShowDailyGift
  // No Open here: the popup has to come from the level start inside Load.
  DailyGift* popup = engine().FindObjectOfType<DailyGift>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(eng::Prefs::Get().GetInt(GameDefine::is_show_daily_gift, 0), 1);
  popup->OnClickClose();
  Seconds(0.5f);
  // The store survives the reload, and the flag set by the first opening keeps the popup away.
  bm->ReloadLevel();
  Frames(2);
  EXPECT_EQ(engine().FindObjectOfType<DailyGift>(), nullptr);
}

}  // namespace
