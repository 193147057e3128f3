// GlobalConfig: the player's stored state (coins, level, unit prices, saved
// ally formation, sound switch, daily-gift record) over the preference store,
// the unit catalogue, and the start-up steps of a launch.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/sprite.h"
#include "game/progress/card.h"
#include "game/progress/config_lv_design.h"
#include "platform/app_state.h"

using platform::AppState;

class GlobalConfig : public eng::Component {
 public:
  // The last created store.
  static GlobalConfig* instance;

  // Health-bar pictures of ally and enemy units (set in the scene).
  eng::ui::Sprite spHpAlly;
  eng::ui::Sprite spHpEnemy;
  // Catalogue, card i = level i + 1. Set in the scene; when the scene leaves
  // them empty, Awake fills them from "Configs/CardCatalogue".
  std::vector<Card> liDinoCard;
  std::vector<Card> liCharCard;
  // Mirrors "is_turn_on_sound"; read by every sound player.
  bool isTurnOnSound = true;
  // True once the player has answered the data-consent prompt (now or on an
  // earlier start); the ads facade requests no ad before.
  bool isCacheIrcConsent = false;

  // Store keys that are not in GameDefine.
  static constexpr const char* kCoin = "coin";
  static constexpr const char* kLv = "lv";
  static constexpr const char* kDinoPrice = "dinoPrice";
  static constexpr const char* kCharPrice = "charPrice";
  static constexpr float kDefaultPrice = 160;
  // Single-precision 10^17 and 2.5 x 10^16: the balance and price caps.
  static constexpr float kCoinCap = 1e17f;
  static constexpr float kPriceCapLow = 2.5e16f;
  // Highest stored level index; leaves room for the level + 1 every reader shows.
  static constexpr int kMaxLv = 999'999'999;
  // Index of the last gift of the seven-day calendar.
  static constexpr int kLastDailyGift = 6;

  void Awake() override;
  void OnDestroy() override;
  // Scene start: first-start coins, first cards, sound switch, consent,
  // notifications, app-state hook.
  void Start() override;
  // Quit hook: flushes the preference store.
  void OnApplicationQuit() override;

  // Level --------------------------------------------------------------------
  // Battle controller, HUD, result screen, ads: the stored 0-based level,
  // 0..kMaxLv (a damaged value is clamped, logged and stored back).
  int GetLv() const;
  // Battle controller, when the next level is prepared.
  void IncreaseLv();

  // Coins and prices ---------------------------------------------------------
  // Battle controller and HUD: the stored balance (whole, never negative).
  float GetCoin() const;
  // First start, HUD purchases, result payout: adds `change`, floors and clamps.
  void UpdateCoin(float change);
  // What UpdateCoin(change) would add now: less than `change` at the clamp.
  float CreditFor(float change) const;
  // HUD price increase and refresh.
  float GetDinoPrice() const;
  float GetCharPrice() const;
  void SetDinoPrice(float value);
  void SetCharPrice(float value);

  // Saved ally formation -----------------------------------------------------
  // After every ally spawn and move: the battle controller's ally slots.
  void SaveAllyData();
  // Same from a list of records (empty slots already left out, ascending slots).
  void SaveAllyData(const std::vector<BObjData>& liAOData);
  // Level preparation: the saved formation, or nothing when none was saved
  // or the saved text is broken.
  std::optional<AllyData> LoadAllyData() const;

  // Result screen ------------------------------------------------------------
  // A result stays open from the base payout until the player leaves the
  // screen, stored in the same commit as the payout: a game killed on the
  // result screen completes it at its next start, so a won level counts
  // once and a watched ad's bonus is never lost.
  static constexpr const char* kResultLv = "result_lv";        // level index at the payout
  static constexpr const char* kResultWon = "result_won";      // 1 after a win
  static constexpr const char* kResultBonus = "result_bonus";  // a watched ad's bonus, owed
  // Show: credits the base payout and opens the result.
  void OpenResult(bool won, float payout);
  // The claim's rewarded ad was watched: its bonus is owed from now on.
  void OweResultBonus(float bonus);
  // The claim's credit: pays what is owed.
  void PayResultBonus();
  // Off the screen, the next level prepared: the result is complete.
  void CloseResult();
  // Awake: completes a result left open by a killed game (the won level
  // advanced once, an owed bonus credited).
  void CompleteOpenResult();

  // Sound switch: settings popup.
  void TurnOnSound();
  void TurnOffSound();

  // Daily gift: claim and the popup/HUD countdown. The number reads -1..6
  // (a damaged value is clamped, logged and stored back).
  static int GetDailyGiftNumber();
  static void SetDailyGiftNumber(int giftNumber);
  static std::string GetDailyGiftDate();
  static void SetDailyGiftDate(const std::string& date);

  // Marks card 0 of both kinds unlocked (as start-up does); no caller in the game.
  void SetUnlockDefaultCharacter();

  // Start-up: the notification permission at every start, the reminder
  // series once per installation.
  void SetUpNotification();
  // App-state notifier: logs the change; back in front asks for the app-open ad.
  void OnAppStateChanged(AppState state);

  // The reminder series: title, text, icons and days from scheduling.
  static constexpr const char* kReminderTitle = "Fuse & Clash!";
  static constexpr const char* kReminderText = "Come get your free coins";
  static constexpr const char* kReminderSmallIcon = "icon_1";
  static constexpr const char* kReminderLargeIcon = "icon_0";
  static constexpr int kReminderDays[] = {1, 2, 4, 6, 8, 10, 12, 14};
  static constexpr const char* kNotificationPermission = "android.permission.POST_NOTIFICATIONS";

 private:
  int appStateSubscription_ = 0;
  // Once per install, with the loaded StartCoin; never over a store that
  // exists but could not be read.
  void GrantFirstStartCoins();
  // Start: one line for the player when progress cannot be saved or read.
  void TellStoreState() const;
  void SetPrice(const char* key, float value);
  float GetPrice(const char* key) const;

  int loadedSubscription_ = 0;
};
