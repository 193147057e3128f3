// UIController: the play scene's HUD — coin balance, level label, unit prices
// and their buy buttons, the level progress strip, the Fight button, the
// daily-gift button with badge and countdown — and the door to every popup.
#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/progress/card.h"

namespace eng::ui {
class Text;
class Image;
class SimpleAnimation;
}  // namespace eng::ui

class UIResult;
class ProgressItem;
class CoinCounter;
class CoinSpend;

class UIController : public eng::Component {
 public:
  // The HUD of the play scene; the last one created.
  static UIController* instance;

  // Canvas references (set by the scene; any may be null in tests).
  eng::ui::Text* lv = nullptr;
  eng::GameObject* uiPrepare = nullptr;
  UIResult* uiResult = nullptr;
  eng::Transform* cardIcon = nullptr;
  eng::Transform* settingIcon = nullptr;
  eng::Transform* dailyGiftIcon = nullptr;
  eng::ui::Text* countDownDailyGift = nullptr;
  eng::GameObject* tagDailyGift = nullptr;
  eng::ui::Text* textCoin = nullptr;
  float dinoPrice = 0;
  float charPrice = 0;
  eng::ui::Text* textDinoPrice = nullptr;
  eng::ui::Text* textCharPrice = nullptr;
  eng::GameObject* btnFight = nullptr;
  eng::GameObject* btnSpawnCharCoin = nullptr;
  eng::GameObject* btnSpawnCharAds = nullptr;
  eng::GameObject* btnSpawnDinoCoin = nullptr;
  eng::GameObject* btnSpawnDinoAds = nullptr;
  eng::ui::SimpleAnimation* btnCardAnim = nullptr;
  eng::ui::SimpleAnimation* btnDailyGiftAnim = nullptr;
  std::vector<ProgressItem*> liProgressItem;
  eng::ui::SimpleAnimation* animAdsNotAvailable = nullptr;
  // The notice that a rewarded video closed early earns nothing.
  eng::ui::SimpleAnimation* animRewardNeedsWholeVideo = nullptr;
  bool isDailyGiftReady = false;
  // Short message strip (e.g. Fight refused); its text and how long it stays.
  eng::GameObject* hint = nullptr;
  eng::ui::Text* textHint = nullptr;
  float hintSeconds = 1.8f;
  // Presentation of the balance: the count to each new value and the cost
  // that flies out of the counter with a purchase (either may be null).
  CoinCounter* coinCounter = nullptr;
  CoinSpend* coinSpend = nullptr;

  void Awake() override;
  void OnDestroy() override;
  // Scene start: daily-gift button by DailyGiftMode, then UpdateDailyGiftState.
  void Start() override;
  // Every frame: CountDownDailyGift.
  void Update() override;

  // Buy buttons ----------------------------------------------------------------
  void OnClickSpawnCharacterCoin();
  void OnClickSpawnDinoCoin();
  void OnClickSpawnCharacterAds();
  void OnClickSpawnDinoAds();
  // Fight button: hides the panel and starts the battle (refused with a hint
  // when no ally stands on the grid).
  void OnClickFight();

  // Prices and buttons ---------------------------------------------------------
  // Buy handlers: price of that kind x 1.1, floored, stored.
  void IncreaseCardPrice(bool isDino);
  // Battle controller at scene start and NextLevel: reload both prices,
  // catching them up with the balance.
  void UpdateCardPrice();
  // Battle controller at scene start, NextLevel, ReloadLevel; buy handlers.
  void UpdateBtnSpawnState();
  // Battle controller's UpdateCoinUI.
  void UpdateTextCoin(float coin);
  // The same without the count: the number changes at once.
  void ShowTextCoinNow(float coin);
  // Battle controller's Prepare: redraw the progress strip.
  void UpdateProgressItem();

  // Daily gift -----------------------------------------------------------------
  // Scene start, HideUIResult, daily-gift claims.
  void UpdateDailyGiftState();
  // Every frame: "READY" or the time left to local midnight.
  void CountDownDailyGift();

  // Result screen and popups ------------------------------------------------------
  // Battle end routine: scale in the result screen and fill it.
  void ShowUIResult();
  // Result screen: scale it away, then hide it.
  void HideUIResult();
  // Album, settings and daily-gift buttons; level-start checks.
  void ShowUICard();
  void ShowSettingUI();
  void ShowDailyGiftUI();
  void ShowRateUI();
  // The merge that unlocks a card: the new-card popup 0.4 s later.
  void ShowNewCardUI(const Card& card);
  eng::Routine CShowNewCardUI(Card card);

  // Battle controller and HUD: a short visible hint over the field.
  void ShowHint(const std::string& text);
  // Why a buy press on a full grid brought nothing.
  static constexpr const char* kGridFullHint = "The grid is full: merge units to make room!";

  // Pure rules, shared with tests and tools -------------------------------------
  // One price step: floor(price x 1.1) in single precision.
  static float NextPrice(float price);
  struct Prices {
    float dino, charac;
  };
  // Catch-up of both prices with the balance (n = floor(coins x ratio / 3)).
  static Prices CatchUpPrices(float dino, float charac, float coins, float ratio);
  // Countdown text for a local time of day.
  static std::string CountDownText(int hour, int minute, int second);
  // The same into `out`, reusing its storage (the label, every frame).
  static void CountDownText(int hour, int minute, int second, std::string& out);

 private:
  eng::GameObject* CreatePopup(const char* templateName);
  eng::Routine CHideHint();
  eng::RoutineId hintRoutine_ = 0;
};
