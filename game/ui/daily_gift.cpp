// DailyGift: day arithmetic on the engine's local clock, the popup's tile
// looks, its tweens and the two claims.
#include "game/ui/daily_gift.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/prefs/prefs.h"
#include "game/battle/battle_manager.h"
#include "game/progress/game_define.h"
#include "game/progress/global_config.h"
#include "game/sdk/ad_calls.h"
#include "game/ui/daily_gift_item.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_services.h"

namespace {

// Works out which gift of the calendar can be claimed, shows that on the tiles and hands out its
// units. The stored claim date and gift number drive it: the static day functions turn them into
// an index, Init keeps that index in giftId, and both claim buttons end in Claim, which spawns the
// units, stores the new number and date and refreshes the HUD. The popup then closes through Close
// and Hide. Init has to run before a claim, because Claim and SpawnGift read giftId.
constexpr int64_t kDay = 24 * 60 * 60;

void SetShown(eng::GameObject* obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

}  // namespace

// Day arithmetic -----------------------------------------------------------------

eng::LocalDateTime DailyGift::GetDateTimeByString(const std::string& str,
                                                  const eng::LocalDateTime& def) {
  eng::LocalDateTime t;
  if (str.empty()) return def;
  if (!eng::LocalDateTime::Parse(str, t)) {
    eng::LogWarning("daily-gift", "stored date '{}' is unreadable; counted as a claim a day ago",
                    str);
    return def;
  }
  return t;
}

int DailyGift::GetTotalDay() {
  const int64_t now = eng::Engine::current().wallClock().NowSeconds();
  eng::LocalDateTime last = GetDateTimeByString(GlobalConfig::GetDailyGiftDate(),
                                                eng::LocalDateTime::FromSeconds(now - kDay));
  if (last.ToSeconds() > now) return 0;  // the clock was set back
  // Clearing the time of day makes the division count midnights passed, not full 24-hour spans. A
  // claim at 23:50 seen at 00:10 the next day lies 87000 seconds after its own midnight, and 87000
  // / 86400 gives 1; at 20:00 on the claim's own day 72000 / 86400 gives 0.
  last.hour = last.minute = last.second = 0;
  return static_cast<int>((now - last.ToSeconds()) / kDay);
}

// The stored number is the index of the last gift claimed, so with 3 stored and a day passed the
// result is 4. Nothing caps it here; Init checks it against the tile list.
int DailyGift::GetActiveDay() {
  return GetTotalDay() >= 1 ? GlobalConfig::GetDailyGiftNumber() + 1 : -1;
}

std::vector<DailyGift::GiftUnit> DailyGift::GiftOf(int id) {
  using T = CharacterType;
  switch (id) {
    case 0: return {{T::DINOSAUR, 1}};
    case 1: return {{T::CHARACTER, 2}};
    case 2: return {{T::DINOSAUR, 4}};
    case 3: return {{T::CHARACTER, 5}};
    case 4: return {{T::DINOSAUR, 5}};
    case 5: return {{T::CHARACTER, 6}};
    case 6: return {{T::DINOSAUR, 7}, {T::CHARACTER, 7}};
    default: return {{T::DINOSAUR, 1}};
  }
}

// Popup ---------------------------------------------------------------------------

void DailyGift::Awake() {
  Init();
  Show();
}

void DailyGift::Init() {
  const int a = GetActiveDay();
  const int g = GlobalConfig::GetDailyGiftNumber();
  for (size_t k = 0; k < liItem.size(); ++k) {
    if (!liItem[k]) continue;
    if (static_cast<int>(k) <= g)
      liItem[k]->ClaimedUI();
    else
      liItem[k]->Disable();
  }
  giftId = a;
  if (a >= 0 && g < a && a < static_cast<int>(liItem.size())) {
    activeItem = liItem[static_cast<size_t>(a)];
    if (activeItem) activeItem->Active();
    SetShown(btnClaim, true);
    SetShown(btnClaimX2, true);
  } else {
    activeItem = nullptr;
    SetShown(btnClaim, false);
    SetShown(btnClaimX2, false);
  }
}

void DailyGift::Show() {
  eng::DoLocalMove(&gameObject(), glm::vec3(0), 0.3f);
  transform().SetLocalScale(glm::vec3(0));
  eng::DoScale(&gameObject(), glm::vec3(1), 0.3f).SetEase(eng::Ease::OutBack);
  eng::Prefs::Get().SetInt(GameDefine::is_show_daily_gift, 1);
  ad_calls::ShowMRec(&gameObject());
}

void DailyGift::Hide() {
  if (hiding_) return;
  hiding_ = true;
  // Has to come before the closing tweens start: it stops an opening tween still running, and any
  // later it would stop the closing ones as well.
  eng::KillTweens(&gameObject());
  UIController* hud = UIController::instance;
  if (hud && hud->dailyGiftIcon) eng::DoMove(&gameObject(), hud->dailyGiftIcon->position(), 0.3f);
  eng::Ref<eng::GameObject> ref(&gameObject());
  eng::DoScale(&gameObject(), glm::vec3(0), 0.3f).OnComplete([ref] {
    if (ref) eng::GameObject::Destroy(ref.get());
  });
  ad_calls::HideMRec(&gameObject());
}

void DailyGift::OnClickClose() {
  Hide();
  ui_services::PlayButton();
}

void DailyGift::OnClickClaim() {
  Claim(1);
}

void DailyGift::OnClickClaimX2() {
  eng::Ref<DailyGift> self(this);
  ad_calls::ShowRewardedAd([self] {
    // The popup may have closed while the ad ran: then nothing is given twice.
    if (self && !self->hiding_) self->Claim(2);
  });
}

void DailyGift::Claim(int times) {
  if (claimed_) return;  // one claim per popup, however the buttons were pressed
  claimed_ = true;
  SetShown(btnClaim, false);
  SetShown(btnClaimX2, false);
  for (int i = 0; i < times; ++i) SpawnGift();
  // Number and date belong together: the date makes GetTotalDay return 0 until the next midnight,
  // and the number moves the following claim on by one.
  GlobalConfig::SetDailyGiftNumber(giftId);
  const std::string now = eng::Engine::current().wallClock().Now().ToString();
  GlobalConfig::SetDailyGiftDate(now);
  eng::LogInfo("daily-gift", "day {} claimed{} at {}", giftId + 1, times > 1 ? " twice" : "", now);
  if (UIController::instance) UIController::instance->UpdateDailyGiftState();
  if (activeItem) activeItem->ChangeToClaimUI();
  eng::StartRoutine(this, Close());
}

void DailyGift::SpawnGift() {
  BattleManager* bm = BattleManager::instance;
  if (!bm) {
    eng::LogWarning("daily-gift", "no battle in the scene; gift {} not given", giftId + 1);
    return;
  }
  for (const GiftUnit& u : GiftOf(giftId)) {
    // Asked for per unit, after the previous one has spawned; gift 6 needs two slots, or four when
    // doubled.
    const int slot = bm->GetRandomPosIndex();
    if (slot < 0) {
      eng::LogInfo("daily-gift", "grid full, a level {} {} is not given", u.lv, ToString(u.type));
      return;
    }
    if (u.type == CharacterType::DINOSAUR)
      bm->SpawnRandomDino(slot, u.lv);
    else
      bm->SpawnRandomCharacter(slot, u.lv);
  }
}

eng::Routine DailyGift::Close() {
  // Leaves the claimed look up for a second. If the player closes the popup meanwhile, hiding_
  // turns the later Hide into a no-op.
  co_await eng::seconds(1);
  Hide();
}
