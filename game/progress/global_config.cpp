// GlobalConfig: stored progress, start-up steps and the catalogue.
#include "game/progress/global_config.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/prefs/prefs.h"
#include "game/progress/card_catalogue.h"
#include "game/progress/game_define.h"
#include "game/progress/remote_config.h"
#include "game/progress/util.h"

GlobalConfig* GlobalConfig::instance = nullptr;

namespace {
eng::Prefs& Store() {
  return eng::Prefs::Get();
}

// A stored int outside lo..hi (a damaged or hand-edited store) reads clamped.
// The clamped value is stored back, so the warning comes once, not per read.
int ReadBounded(const char* key, int def, int lo, int hi) {
  const int v = Store().GetInt(key, def);
  if (v >= lo && v <= hi) return v;
  const int kept = std::clamp(v, lo, hi);
  eng::LogWarning("progress", "Stored {} {} is out of range {}..{}; reading {}", key, v, lo, hi,
                  kept);
  Store().SetInt(key, kept);
  return kept;
}
}  // namespace

void GlobalConfig::Awake() {
  instance = this;
  CompleteOpenResult();
  if (liDinoCard.empty() || liCharCard.empty()) {
    CardCatalogue c = CardCatalogue::Load();
    liDinoCard = std::move(c.liDinoCard);
    liCharCard = std::move(c.liCharCard);
  }
  // Placeholders until the scene sets its own bar pictures; the bar image tints them.
  if (spHpAlly.name.empty()) spHpAlly = eng::ui::Sprite::MakeRoundedRect(3, "hp_ally");
  if (spHpEnemy.name.empty()) spHpEnemy = eng::ui::Sprite::MakeRoundedRect(3, "hp_enemy");
}

void GlobalConfig::OnDestroy() {
  if (appStateSubscription_) platform::AppStateNotifier::Get().Unsubscribe(appStateSubscription_);
  appStateSubscription_ = 0;
  if (instance == this) instance = nullptr;
  if (loadedSubscription_) RemoteConfigSDK::onLoaded.Unsubscribe(loadedSubscription_);
  loadedSubscription_ = 0;
}

void GlobalConfig::GrantFirstStartCoins() {
  if (loadedSubscription_) RemoteConfigSDK::onLoaded.Unsubscribe(loadedSubscription_);
  loadedSubscription_ = 0;
  if (Store().GetInt(GameDefine::is_first_opened, 0) != 0) return;
  // A store that exists but could not be read is no first start.
  if (Store().state() == eng::PrefsState::Unreadable) {
    eng::LogWarning("progress", "No first-start coins: saved progress exists but cannot be read");
    return;
  }
  Store().SetInt(GameDefine::is_first_opened, 1);
  UpdateCoin(static_cast<float>(RemoteConfig::Get().StartCoin));
  eng::LogInfo("progress", "First start: granted {} coins", RemoteConfig::Get().StartCoin);
}

void GlobalConfig::TellStoreState() const {
  const eng::Prefs& store = Store();
  switch (store.state()) {
    case eng::PrefsState::ReadOnly:
      eng::LogWarning("progress",
                      "Progress cannot be saved right now ({}): your progress is loaded, but "
                      "progress will not be kept until space returns",
                      store.stateReason());
      break;
    case eng::PrefsState::Unreadable:
      eng::LogWarning("progress",
                      "Saved progress cannot be read ({}): it is left untouched, and this "
                      "session starts empty and will not be kept",
                      store.stateReason());
      break;
    case eng::PrefsState::Saved:
    case eng::PrefsState::Memory: break;
  }
}

void GlobalConfig::Start() {
  TellStoreState();
  // The first-start coins are a remote setting: grant them once the settings
  // load has ended, or a fresh install would always get the built-in amount.
  if (RemoteConfig::instance && !RemoteConfig::instance->IsLoaded())
    loadedSubscription_ = RemoteConfigSDK::onLoaded.Subscribe([this, alive = eng::OwnerOf(*this)] {
      if (*alive) GrantFirstStartCoins();
    });
  else
    GrantFirstStartCoins();
  Util::SetUnlock(CharacterType::DINOSAUR, 0);
  Util::SetUnlock(CharacterType::CHARACTER, 0);
  isTurnOnSound = Store().GetInt(GameDefine::is_turn_on_sound, 1) == 1;
  // Settled only by an answer: no ad is requested before the player was asked.
  isCacheIrcConsent = Store().GetInt(GameDefine::is_cache_irc_consent, 0) == 1;
  SetUpNotification();
  if (!appStateSubscription_)
    appStateSubscription_ = platform::AppStateNotifier::Get().Subscribe(
        [this](AppState state) { OnAppStateChanged(state); });
}

// Level ---------------------------------------------------------------------

int GlobalConfig::GetLv() const {
  return ReadBounded(kLv, 0, 0, kMaxLv);
}

void GlobalConfig::IncreaseLv() {
  const int lv = GetLv();
  if (lv >= kMaxLv) {
    eng::LogWarning("progress", "Level index {} is the highest kept; it stays", lv);
    return;
  }
  Store().SetInt(kLv, lv + 1);
}

// Coins and prices ----------------------------------------------------------

float GlobalConfig::GetCoin() const {
  float v = Store().GetFloat(kCoin, 0);
  // A damaged value must not spread into the HUD and the payouts.
  if (std::isnan(v) || v < 0) {
    eng::LogWarning("progress", "Stored coin {} is not a valid balance; reading 0", v);
    return 0;
  }
  if (std::isinf(v)) {
    eng::LogWarning("progress", "Stored coin is infinite; reading {:.0f}", kCoinCap);
    return kCoinCap;
  }
  return v;
}

namespace {

// The balance after adding `change` to `before`: floored at 0, clamped when
// the setting says so; not finite when the sum is no number or overflows.
float BalanceAfter(float before, float change) {
  float v = before + change;
  if (std::isnan(v)) return v;
  if (v <= 0) v = 0;
  if (RemoteConfig::Get().ClampCoin == 1) v = std::min(v, GlobalConfig::kCoinCap);
  return std::isinf(v) ? v : std::floor(v);
}

}  // namespace

void GlobalConfig::UpdateCoin(float change) {
  const float before = GetCoin();
  const float v = BalanceAfter(before, change);
  if (std::isnan(v)) {
    eng::LogError("progress", "UpdateCoin({}) gives no number; the balance stays {:.0f}", change,
                  before);
    return;
  }
  if (std::isinf(v)) {
    eng::LogError("progress", "UpdateCoin({}) overflows; the balance stays {:.0f}", change, before);
    return;
  }
  Store().SetFloat(kCoin, v);
}

float GlobalConfig::CreditFor(float change) const {
  const float before = GetCoin();
  const float v = BalanceAfter(before, change);
  return std::isfinite(v) ? v - before : 0.f;
}

float GlobalConfig::GetPrice(const char* key) const {
  float v = Store().GetFloat(key, kDefaultPrice);
  if (!std::isfinite(v)) {
    eng::LogWarning("progress", "Stored {} {} is not a price; reading {}", key, v, kDefaultPrice);
    return kDefaultPrice;
  }
  return v;
}

void GlobalConfig::SetPrice(const char* key, float value) {
  const RemoteConfig& rc = RemoteConfig::Get();
  if (rc.ClampCoin == 1) {
    const float cap = rc.ClampDinoPrice == 1 ? kPriceCapLow : kCoinCap;
    if (value < 0)
      value = 0;
    else
      value = std::min(value, cap);
  }
  if (!std::isfinite(value)) {
    eng::LogError("progress", "{} {} is not a price; kept {}", key, value, GetPrice(key));
    return;
  }
  Store().SetFloat(key, std::floor(value));
}

float GlobalConfig::GetDinoPrice() const {
  return GetPrice(kDinoPrice);
}
float GlobalConfig::GetCharPrice() const {
  return GetPrice(kCharPrice);
}
void GlobalConfig::SetDinoPrice(float value) {
  SetPrice(kDinoPrice, value);
}
void GlobalConfig::SetCharPrice(float value) {
  SetPrice(kCharPrice, value);
}

// Saved ally formation ------------------------------------------------------

void GlobalConfig::SaveAllyData(const std::vector<BObjData>& liAOData) {
  AllyData data;
  data.liAOData = liAOData;
  Store().SetString(GameDefine::ally_data, AllyDataToJson(data));
}

std::optional<AllyData> GlobalConfig::LoadAllyData() const {
  std::string text = Store().GetString(GameDefine::ally_data, "");
  if (text.empty()) return std::nullopt;
  std::string error;
  auto data = ParseAllyData(text, error);
  if (!data) {
    // Kept as it is: the next spawn writes a fresh formation over it.
    eng::LogWarning("progress", "Saved formation is not valid ({}); starting without it", error);
  }
  return data;
}

// Sound and daily gift ------------------------------------------------------

void GlobalConfig::TurnOnSound() {
  Store().SetInt(GameDefine::is_turn_on_sound, 1);
  isTurnOnSound = true;
}

void GlobalConfig::TurnOffSound() {
  Store().SetInt(GameDefine::is_turn_on_sound, 0);
  isTurnOnSound = false;
}

int GlobalConfig::GetDailyGiftNumber() {
  return ReadBounded(GameDefine::daily_gift_number, -1, -1, kLastDailyGift);
}

void GlobalConfig::SetDailyGiftNumber(int giftNumber) {
  eng::Prefs::Get().SetInt(GameDefine::daily_gift_number, giftNumber);
}

std::string GlobalConfig::GetDailyGiftDate() {
  return eng::Prefs::Get().GetString(GameDefine::daily_gift_date, "");
}

void GlobalConfig::SetDailyGiftDate(const std::string& date) {
  eng::Prefs::Get().SetString(GameDefine::daily_gift_date, date);
}

void GlobalConfig::SetUnlockDefaultCharacter() {
  Util::SetUnlock(CharacterType::DINOSAUR, 0);
  Util::SetUnlock(CharacterType::CHARACTER, 0);
}
