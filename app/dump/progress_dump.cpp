// State-dump sections of the progress around a level: "tutorial" (stored
// step and what is shown), "gift" (calendar state and the open popup),
// "sound" (the switch) and "notifications" (the reminder schedule).
#include "app/dump/state_dump.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/progress/game_define.h"
#include "game/progress/global_config.h"
#include "game/progress/tutorial.h"
#include "game/ui/daily_gift.h"
#include "game/ui/daily_gift_item.h"
#include "game/ui/ui_controller.h"
#include "platform/local_notifications.h"
#include "platform/permissions.h"

namespace app {

namespace {

// Null counts as not shown, so callers can pass unset references directly.
bool Shown(const eng::GameObject* o) {
  return o && o->activeInHierarchy();
}

// "step" comes from storage and is present in every dump, while "tutorialStep" needs a live
// tutorial. Both arrays are made up front, so without the tutorial or the UI controller they are
// written empty rather than left out.
eng::Json TutorialSection() {
  eng::Json shown = eng::Json::array();
  eng::Json j = {{"step", Tutorial::StoredStep()}};
  if (Tutorial* t = Tutorial::instance) {
    j["tutorialStep"] = t->tutorialStep;
    for (auto [name, obj] : {std::pair{"blockBG", t->blockBG},
                             {"handStep1", t->handStep1},
                             {"handStep2", t->handStep2},
                             {"tutStep1", t->tutStep1},
                             {"tutStep2", t->tutStep2}})
      if (Shown(obj)) shown.push_back(name);
  }
  eng::Json buttons = eng::Json::array();
  if (UIController* ui = UIController::instance)
    for (auto [name, obj] : {std::pair{"btnSpawnCharCoin", ui->btnSpawnCharCoin},
                             {"btnSpawnCharAds", ui->btnSpawnCharAds},
                             {"btnSpawnDinoCoin", ui->btnSpawnDinoCoin},
                             {"btnSpawnDinoAds", ui->btnSpawnDinoAds}})
      if (Shown(obj)) buttons.push_back(name);
  j["shown"] = std::move(shown);
  j["buyButtons"] = std::move(buttons);
  return j;
}

// The order of the checks decides: an active background wins over a claimed one, and the today
// text only splits the claimed case. With bgActive hidden and both bgClaimed and textToday shown,
// the result is "justClaimed"; with both backgrounds hidden it is "ahead".
const char* TileLook(const DailyGiftItem& t) {
  if (Shown(t.bgActive)) return "active";
  if (Shown(t.bgClaimed)) return Shown(t.textToday) ? "justClaimed" : "claimed";
  return "ahead";
}

eng::Json GiftSection() {
  eng::Json j = {{"number", GlobalConfig::GetDailyGiftNumber()},
                 {"date", GlobalConfig::GetDailyGiftDate()}};
  // The rest reads live objects, and the popup search goes through Engine::current(), so without
  // an engine only the stored number and date are reported.
  if (!eng::Engine::exists()) return j;
  j["totalDay"] = DailyGift::GetTotalDay();
  j["activeDay"] = DailyGift::GetActiveDay();
  if (UIController* ui = UIController::instance) {
    j["ready"] = ui->isDailyGiftReady;
    if (ui->countDownDailyGift) j["countDown"] = ui->countDownDailyGift->text;
  }
  // Each live popup writes the same key, so with several the last one found is kept; with none the
  // key is absent.
  for (DailyGift* popup : eng::Engine::current().FindObjectsOfType<DailyGift>()) {
    if (popup->gameObject().isDestroyed()) continue;
    eng::Json tiles = eng::Json::array();
    // A null slot still adds an entry, so a tile's position in the array matches its index in
    // liItem.
    for (const DailyGiftItem* t : popup->liItem) tiles.push_back(t ? TileLook(*t) : "none");
    j["popup"] = {{"giftId", popup->giftId},
                  {"tiles", std::move(tiles)},
                  {"btnClaim", Shown(popup->btnClaim)},
                  {"btnClaimX2", Shown(popup->btnClaimX2)}};
  }
  return j;
}

eng::Json SoundSection() {
  // With nothing stored this reports 1. "on" is the live flag, added only once a GlobalConfig
  // exists, so the two can be compared.
  eng::Json j = {{"stored", eng::Prefs::Get().GetInt(GameDefine::is_turn_on_sound, 1)}};
  if (GlobalConfig::instance) j["on"] = GlobalConfig::instance->isTurnOnSound;
  return j;
}

eng::Json NotificationsSection() {
  return {{"permissionGranted",
           platform::Permissions::Get().IsGranted(GlobalConfig::kNotificationPermission)},
          {"scheduled", platform::LocalNotifications::Get().Pending()}};
}

// These initialisers only store the functions; the sections are built anew for every dump.
const bool kTutorial = RegisterDumpSection("tutorial", TutorialSection);
const bool kGift = RegisterDumpSection("gift", GiftSection);
const bool kSound = RegisterDumpSection("sound", SoundSection);
const bool kNotifications = RegisterDumpSection("notifications", NotificationsSection);

}  // namespace
}  // namespace app
