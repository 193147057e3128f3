// UIController: prices, buy buttons, Fight, progress strip, daily-gift badge
// and countdown, result screen and popups.
#include "game/ui/ui_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "engine/app/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/simple_animation.h"
#include "engine/ui/text.h"
#include "game/battle/battle_manager.h"
#include "game/progress/game_define.h"
#include "game/progress/global_config.h"
#include "game/progress/remote_config.h"
#include "game/progress/util.h"
#include "game/sdk/ad_calls.h"
#include "game/ui/coin_counter.h"
#include "game/ui/coin_spend.h"
#include "game/ui/daily_gift.h"
#include "game/ui/new_card_ui.h"
#include "game/ui/progress_item.h"
#include "game/ui/ui_result.h"
#include "game/ui/ui_services.h"

// Drives the play scene's HUD: purchases, the Fight press, the level strip, the daily-gift
// countdown and the popups. A coin purchase asks BattleManager for a slot and a unit, then
// GlobalConfig for the payment and the raised price. dinoPrice and charPrice are working copies of
// the stored prices, and the labels and buttons are drawn from them, so a change of price or
// balance has to be followed by UpdateBtnSpawnState. The gift label likewise depends on
// isDailyGiftReady, which UpdateDailyGiftState sets and the countdown reads every frame.
UIController* UIController::instance = nullptr;

namespace {

void SetShown(eng::GameObject* obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

// The slot the second level reserves for its first bought dinosaur.
constexpr int kTutorialDinoSlot = 13;

// A buy press on a full grid says why nothing came.
bool RefusedOnFullGrid(int slot, const char* what) {
  // A negative slot is the sign that the grid has no free place; 0 is a valid slot.
  if (slot >= 0) return false;
  eng::LogInfo("hud", "grid full, no {} bought", what);
  if (UIController::instance) UIController::instance->ShowHint(UIController::kGridFullHint);
  return true;
}

}  // namespace

void UIController::Awake() {
  instance = this;
}

void UIController::OnDestroy() {
  // Leaves the pointer alone if another HUD has registered since.
  if (instance == this) instance = nullptr;
}

void UIController::Start() {
  if (dailyGiftIcon) dailyGiftIcon->gameObject().SetActive(RemoteConfig::Get().DailyGiftMode == 1);
  UpdateDailyGiftState();
}

void UIController::Update() {
  CountDownDailyGift();
}

// Rules ------------------------------------------------------------------------

float UIController::NextPrice(float price) {
  // Flooring keeps prices whole: 55 becomes 60.5 and so 60. Below 10 the step adds less than 1, so
  // a whole price there comes back unchanged.
  return std::floor(price * 1.1f);
}

// Lifts the dearer price to a third of coins x ratio and scales the other by the same factor, so
// their proportion holds apart from rounding. With prices 100 and 50, 1200 coins and ratio 1, n is
// 400 and the factor 4, giving 400 and 200. Prices never drop here: if n is not above the dearer
// price, both come back as they were.
UIController::Prices UIController::CatchUpPrices(float d, float c, float coins, float ratio) {
  const float m = d > c ? d : c;
  const float n = std::floor(coins * ratio / 3.f);
  // A balance that is no number leaves the prices alone.
  if (!std::isfinite(n) || !(n > m)) return {d, c};
  if (m <= 0) return {n, n};  // both stored as 0: equal prices stay equal, no 0/0
  const float f = n / m;
  // The dearer price takes n itself, since n / m multiplied back by m could round to just under n
  // and lose a coin in the floor.
  if (d == m) return {n, std::floor(c * f)};
  return {std::floor(d * f), n};
}

std::string UIController::CountDownText(int hour, int minute, int second) {
  std::string out;
  CountDownText(hour, minute, second, out);
  return out;
}

// Counts down to 23:59:59, which reads 00 : 00 : 00; at 21:15:30 the text is 02 : 44 : 29.
void UIController::CountDownText(int hour, int minute, int second, std::string& out) {
  char buf[32];
  const auto end = fmt::format_to_n(buf, sizeof buf, "{:02} : {:02} : {:02}", 23 - hour,
                                    59 - minute, 59 - second);
  // format_to_n reports the length the whole text would need, even if it was cut to the buffer, so
  // the length is capped before the copy.
  out.assign(buf, std::min(end.size, sizeof buf));
}

// Buying -----------------------------------------------------------------------

void UIController::OnClickSpawnCharacterCoin() {
  BattleManager* bm = BattleManager::instance;
  GlobalConfig* gc = GlobalConfig::instance;
  if (!bm || !gc) return;
  // The slot is settled before any coin moves, so a press on a full grid costs nothing.
  const int slot = bm->GetRandomPosIndex();
  if (RefusedOnFullGrid(slot, "warrior")) return;
  bm->SpawnRandomCharacter(slot, 1);
  if (coinSpend) coinSpend->Play(charPrice);
  gc->UpdateCoin(-charPrice);
  bm->UpdateCoin();
  eng::LogInfo("hud", "warrior bought for {} on slot {}", Util::ConvertNumber(charPrice), slot);
  // Raised only after the animation, the payment and the log have used the old price. The buttons
  // come last because they compare the new balance with the new price: with 205 coins and a price
  // of 100, 105 are left against 110, and the coin button gives way to the ad button.
  IncreaseCardPrice(false);
  UpdateBtnSpawnState();
}

void UIController::OnClickSpawnDinoCoin() {
  BattleManager* bm = BattleManager::instance;
  GlobalConfig* gc = GlobalConfig::instance;
  if (!bm || !gc) return;
  int slot = bm->GetRandomPosIndex();
  // At level index 1 the reserved slot replaces the random one as long as nothing stands there;
  // later dinosaurs go to random slots. The size test keeps the index inside the list.
  if (static_cast<int>(bm->liAllyPosObj.size()) > kTutorialDinoSlot &&
      !bm->liAllyPosObj[kTutorialDinoSlot] && gc->GetLv() == 1)
    slot = kTutorialDinoSlot;
  if (RefusedOnFullGrid(slot, "dinosaur")) return;
  bm->SpawnRandomDino(slot, 1);
  if (coinSpend) coinSpend->Play(dinoPrice);
  gc->UpdateCoin(-dinoPrice);
  bm->UpdateCoin();
  eng::LogInfo("hud", "dinosaur bought for {} on slot {}", Util::ConvertNumber(dinoPrice), slot);
  IncreaseCardPrice(true);
  UpdateBtnSpawnState();
}

void UIController::OnClickSpawnCharacterAds() {
  BattleManager* bm = BattleManager::instance;
  if (!bm) return;
  const int slot = bm->GetRandomPosIndex();
  // Tested before the ad, so nobody watches a video for a unit that has no room. This way of
  // buying changes neither the balance nor the price.
  if (RefusedOnFullGrid(slot, "warrior")) return;
  ad_calls::ShowRewardedAd([slot] {
    // The reward lands on the slot chosen at the press.
    if (BattleManager::instance) BattleManager::instance->SpawnRandomCharacter(slot, 1);
  });
}

void UIController::OnClickSpawnDinoAds() {
  BattleManager* bm = BattleManager::instance;
  if (!bm) return;
  const int slot = bm->GetRandomPosIndex();
  if (RefusedOnFullGrid(slot, "dinosaur")) return;
  ad_calls::ShowRewardedAd([slot] {
    // Looked up again, because the battle of the press may be gone when the ad ends.
    if (BattleManager::instance) BattleManager::instance->SpawnRandomDino(slot, 1);
  });
}

void UIController::OnClickFight() {
  BattleManager* bm = BattleManager::instance;
  // The state turns to BATTLE below, so a second press ends here.
  if (!bm || bm->state != G_STATE::PREPARE) return;
  // Asked before anything changes, so a refusal leaves the panel, the grid and the state as they
  // were.
  if (!bm->CanStartFight()) return;  // it shows the hint
  SetShown(uiPrepare, false);
  bm->state = G_STATE::BATTLE;
  bm->ActiveObjCol();
  SetShown(bm->grid, false);
  bm->ActiveBattle();
  ui_services::PlayButton();
  // The fight holds the MREC until the next level is prepared.
  ad_calls::ShowMRec(&bm->gameObject());
  eng::LogInfo("hud", "fight");
}

// Prices and buttons -----------------------------------------------------------

void UIController::IncreaseCardPrice(bool isDino) {
  GlobalConfig* gc = GlobalConfig::instance;
  if (!gc) return;
  if (isDino) {
    // The step starts from the stored price, then the field and the store both take the result,
    // which keeps them equal.
    dinoPrice = NextPrice(gc->GetDinoPrice());
    gc->SetDinoPrice(dinoPrice);
  } else {
    charPrice = NextPrice(gc->GetCharPrice());
    gc->SetCharPrice(charPrice);
  }
  if (textDinoPrice) textDinoPrice->text = Util::ConvertNumber(dinoPrice);
  if (textCharPrice) textCharPrice->text = Util::ConvertNumber(charPrice);
}

void UIController::UpdateCardPrice() {
  GlobalConfig* gc = GlobalConfig::instance;
  if (!gc) return;
  // Repeating this with the same balance changes nothing: after a catch-up the dearer price equals
  // n, and only a larger n moves it.
  const Prices p = CatchUpPrices(gc->GetDinoPrice(), gc->GetCharPrice(), gc->GetCoin(),
                                 RemoteConfig::Get().CoinSpawnRatio);
  dinoPrice = p.dino;
  charPrice = p.charac;
  if (textDinoPrice) textDinoPrice->text = Util::ConvertNumber(dinoPrice);
  if (textCharPrice) textCharPrice->text = Util::ConvertNumber(charPrice);
  gc->SetDinoPrice(dinoPrice);
  gc->SetCharPrice(charPrice);
}

void UIController::UpdateBtnSpawnState() {
  GlobalConfig* gc = GlobalConfig::instance;
  if (!gc) return;
  const float coins = gc->GetCoin();
  // Comparisons with NaN are false, which would hide both buttons of a pair; here the ad buttons
  // stay as the way to get units.
  if (!std::isfinite(coins)) {
    SetShown(btnSpawnCharAds, true);
    SetShown(btnSpawnDinoAds, true);
    SetShown(btnSpawnCharCoin, false);
    SetShown(btnSpawnDinoCoin, false);
    return;
  }
  // The two tests of a pair are opposites, so one button shows at a time; a balance equal to the
  // price is enough to buy.
  SetShown(btnSpawnCharAds, coins < charPrice);
  SetShown(btnSpawnCharCoin, coins >= charPrice);
  SetShown(btnSpawnDinoAds, coins < dinoPrice);
  SetShown(btnSpawnDinoCoin, coins >= dinoPrice);
  // The first level sells only warriors, the second only dinosaurs.
  const int lv = gc->GetLv();
  // Levels count from 0. These lines must follow the price tests, which would show the hidden pair
  // again.
  if (lv == 0) {
    SetShown(btnSpawnDinoAds, false);
    SetShown(btnSpawnDinoCoin, false);
  } else if (lv == 1) {
    SetShown(btnSpawnCharAds, false);
    SetShown(btnSpawnCharCoin, false);
  }
}

void UIController::UpdateTextCoin(float coin) {
  if (coinCounter)
    coinCounter->CountTo(coin);
  else if (textCoin)
    textCoin->text = Util::ConvertNumber(coin);
}

void UIController::ShowTextCoinNow(float coin) {
  if (coinCounter)
    coinCounter->ShowNow(coin);
  else if (textCoin)
    textCoin->text = Util::ConvertNumber(coin);
}

void UIController::UpdateProgressItem() {
  // 64-bit: a stored level near the int limit must not overflow base + i.
  assert(GlobalConfig::instance && "the play scene always has the player store");
  const int64_t L = GlobalConfig::instance->GetLv();
  // The strip covers the block of ten that holds the level: level index 23 gives r = 3 and base
  // 20, so item 0 stands for level 20 and items 0 to 3 are lit.
  const int64_t r = L % 10;
  const int64_t base = L - r;
  const auto& levels = RemoteConfig::Get().configLvDesign.liLvData;
  const int64_t count = static_cast<int64_t>(levels.size());
  for (size_t i = 0; i < liProgressItem.size(); ++i) {
    ProgressItem* item = liProgressItem[i];
    if (!item) continue;
    const int64_t idx = base + static_cast<int64_t>(i);
    // A damaged negative stored level lies outside the document too.
    const bool inDoc = idx >= 0 && idx < count;
    // Items are reused from block to block, so both icons are cleared first; a level whose lvInfo
    // is neither 1 nor 2 shows none.
    SetShown(item->battleIcon, false);
    SetShown(item->bossIcon, false);
    if (inDoc) {
      const int info = levels[static_cast<size_t>(idx)].lvInfo;
      if (info == 2) SetShown(item->bossIcon, true);
      if (info == 1) SetShown(item->battleIcon, true);
    }
    if (item->image) item->image->SetEnabled(static_cast<int64_t>(i) <= r && inDoc);
  }
}

// Daily gift -------------------------------------------------------------------

void UIController::UpdateDailyGiftState() {
  if (RemoteConfig::Get().DailyGiftMode == 0) return;
  const int a = DailyGift::GetActiveDay();
  const int g = GlobalConfig::GetDailyGiftNumber();
  // With active day 3, a stored number of 2 means ready and 3 means not; a day outside 0 to 6 is
  // never ready.
  isDailyGiftReady = a >= 0 && a < 7 && g < a;
  SetShown(tagDailyGift, isDailyGiftReady);
}

void UIController::CountDownDailyGift() {
  if (RemoteConfig::Get().DailyGiftMode == 0 || !countDownDailyGift) return;
  // The flag is only as fresh as the last UpdateDailyGiftState, so a claim has to call that before
  // this label can change.
  if (isDailyGiftReady) {
    countDownDailyGift->text = "READY";
    return;
  }
  // One clock read for all three numbers: separate reads could straddle a
  // second or minute boundary and show a time up to an hour off for a frame.
  const eng::LocalDateTime now = eng::Engine::current().wallClock().Now();
  CountDownText(now.hour, now.minute, now.second, countDownDailyGift->text);
}

// Result screen ----------------------------------------------------------------

void UIController::ShowUIResult() {
  if (!uiResult) {
    eng::LogError("hud", "no result screen in the scene");
    return;
  }
  eng::GameObject* obj = &uiResult->gameObject();
  eng::KillTweens(obj);  // a hide still running must not hide this opening
  // Shrunk before it is activated, so it cannot appear at full size ahead of the tween.
  obj->transform().SetLocalScale(glm::vec3(0));
  obj->SetActive(true);
  eng::DoScale(obj, glm::vec3(1), 0.25f);
  // Show must run before the delayed button starts: it clears the claim flags that the button's
  // routine tests and hides the button that routine brings in.
  uiResult->Show();
  uiResult->StartShowBtnNoThank();
}

void UIController::HideUIResult() {
  if (uiResult) {
    eng::GameObject* obj = &uiResult->gameObject();
    eng::Ref<eng::GameObject> ref(obj);
    // The screen stays active while it shrinks and is switched off only at the end; the Ref covers
    // a scene change in between.
    eng::DoScale(obj, glm::vec3(0), 0.25f).OnComplete([ref] {
      if (ref) ref->SetActive(false);
    });
  }
  UpdateDailyGiftState();
}

// Popups -------------------------------------------------------------------------

eng::GameObject* UIController::CreatePopup(const char* templateName) {
  eng::GameObject* obj =
      eng::Resources::Instantiate(std::string(GameDefine::prefabPath) + templateName, &transform());
  // Null when the template could not be created, so callers that use the popup must test for it.
  if (!obj) return nullptr;
  obj->SetActive(true);
  eng::LogInfo("hud", "popup {} opened", templateName);
  return obj;
}

void UIController::ShowUICard() {
  CreatePopup(GameDefine::cardUI);
  ui_services::PlayButton();
}

void UIController::ShowSettingUI() {
  CreatePopup(GameDefine::settingUI);
  ui_services::PlayButton();
}

void UIController::ShowDailyGiftUI() {
  // Refused during a battle, before the button sound.
  if (BattleManager::instance && BattleManager::instance->state == G_STATE::BATTLE) return;
  const std::string path = std::string(GameDefine::prefabPath) + GameDefine::dailyGiftUI;
  eng::GameObject* obj = eng::Resources::Instantiate(path, &transform());
  if (obj) {
    // Under the "no ad" notice, so the notice stays drawn above it.
    if (animAdsNotAvailable && animAdsNotAvailable->transform().parent() == &transform())
      obj->transform().SetSiblingIndex(animAdsNotAvailable->transform().GetSiblingIndex());
    obj->SetActive(true);
    eng::LogInfo("hud", "popup {} opened", GameDefine::dailyGiftUI);
  }
  ui_services::PlayButton();
}

void UIController::ShowRateUI() {
  CreatePopup(GameDefine::rateUI);
}

void UIController::ShowNewCardUI(const Card& card) {
  eng::StartRoutine(this, CShowNewCardUI(card));
}

// The card is taken by value because the routine outlives the call that started it: a reference
// could dangle after the wait.
eng::Routine UIController::CShowNewCardUI(Card card) {
  co_await eng::seconds(0.4);
  eng::GameObject* obj = CreatePopup(GameDefine::newCardUI);
  if (!obj) co_return;
  if (auto* popup = obj->GetComponent<NewCardUI>())
    popup->Init(card);
  else
    eng::LogError("hud", "template {} has no NewCardUI", GameDefine::newCardUI);
}

// Hint ---------------------------------------------------------------------------

void UIController::ShowHint(const std::string& text) {
  eng::LogInfo("hud", "hint: {}", text);
  if (!hint) return;
  if (textHint) textHint->text = text;
  hint->transform().SetAsLastSibling();
  hint->SetActive(true);
  // An earlier hint's scale tween may still be running and would fight the new one over the size.
  eng::KillTweens(hint);
  hint->transform().SetLocalScale(glm::vec3(0.6f));
  eng::DoScale(hint, glm::vec3(1), 0.2f).SetEase(eng::Ease::OutBack);
  // Restarts the hide timer. Without this, a hint shown 1.5 s after another would vanish after 0.3
  // s, when the first timer reached its 1.8 s.
  eng::StopRoutine(hintRoutine_);
  hintRoutine_ = eng::StartRoutine(this, CHideHint());
}

eng::Routine UIController::CHideHint() {
  co_await eng::seconds(hintSeconds);
  if (hint) hint->SetActive(false);
}
