// GlobalConfig: the player's stored state (coins, level, unit prices, saved
// ally formation, sound switch, daily-gift record) over the preference store,
// the unit catalogue, and the start-up steps of a launch.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/sprite.h"
#include "progress/card.h"
#include "progress/config_lv_design.h"

// What the app-state notifier reports.
enum class AppState { Background = 0, Foreground = 1 };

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
  // True once the data-consent step counts as settled; the ads facade waits for it.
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

  void Awake() override;
  void OnDestroy() override;
  // Scene start: first-start coins, first cards, sound switch, consent,
  // notifications, app-state hook.
  void Start() override;
  // Quit hook: flushes the preference store.
  void OnApplicationQuit() override;

  // Level --------------------------------------------------------------------
  // Battle controller, HUD, result screen, ads: the stored 0-based level.
  int GetLv() const;
  // Battle controller, when the next level is prepared.
  void IncreaseLv();

  // Coins and prices ---------------------------------------------------------
  // Battle controller and HUD: the stored balance (whole, never negative).
  float GetCoin() const;
  // First start, HUD purchases, result payout: adds `change`, floors and clamps.
  void UpdateCoin(float change);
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

  // Sound switch: settings popup.
  void TurnOnSound();
  void TurnOffSound();

  // Daily gift: claim and the popup/HUD countdown.
  static int GetDailyGiftNumber();
  static void SetDailyGiftNumber(int giftNumber);
  static std::string GetDailyGiftDate();
  static void SetDailyGiftDate(const std::string& date);

  // Marks card 0 of both kinds unlocked (as start-up does); no caller in the game.
  void SetUnlockDefaultCharacter();

  // Reminder notifications and app-state hook (start-up steps 5 and 6).
  void SetUpNotification();
  void OnAppStateChanged(AppState state);

 private:
  void SetPrice(const char* key, float value);
  float GetPrice(const char* key) const;
};
