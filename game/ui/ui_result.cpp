// UIResult: payout, wheel and the three ways off the result screen.
#include "game/ui/ui_result.h"

#include <fmt/format.h>

#include <cassert>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/ui/text.h"
#include "game/battle/battle_manager.h"
#include "game/progress/global_config.h"
#include "game/progress/remote_config.h"
#include "game/progress/tutorial.h"
#include "game/progress/util.h"
#include "game/sdk/ad_calls.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_result_coin_burst.h"
#include "game/ui/ui_services.h"

namespace {

void SetText(eng::ui::Text* t, std::string s) {
  if (t) t->text = std::move(s);
}
void SetShown(eng::GameObject* obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

}  // namespace

std::string UIResult::LvCompleteText(float winBonusCoin) {
  return "Level Completed Bonus x" + fmt::format("{}", winBonusCoin);
}

std::string UIResult::LossText(float loseBonusCoin, float payout, bool designed) {
  if (designed) return kTutorialDefeatText;
  if (!(payout >= 1)) return kNoCoinsText;
  return "Consolation Bonus x" + fmt::format("{}", loseBonusCoin);
}

bool UIResult::IsTutorialDefeat(bool isWin) {
  // Level index 0 lost while the tutorial has not yet shown its hand (step 0 or 1).
  return !isWin && GlobalConfig::instance && GlobalConfig::instance->GetLv() == 0 &&
         Tutorial::StoredStep() <= 1;
}

int UIResult::MatchSector(const std::vector<XBonus>& sectors, float a) {
  for (size_t i = 0; i < sectors.size(); ++i) {
    const float d = static_cast<float>(sectors[i].degree);
    // Upper bound 22, not 22.5: a half-degree gap between neighbours.
    if (d - 22.5f <= a && a <= d + 22.f) return static_cast<int>(i);
  }
  return -1;
}

float UIResult::ArrowAngle() const {
  if (!arrowHook) return 0;
  float a = arrowHook->localEulerAngles().z;
  if (a > 0) a -= 360.f;
  return a;
}

void UIResult::Show() {
  ad_calls::RequestInterstitialAd();
  BattleManager* bm = BattleManager::instance;
  const RemoteConfig& rc = RemoteConfig::Get();
  isWin = bm && bm->result == GAME_RESULT::WIN;
  SetShown(victoryTitle, isWin);
  SetShown(defeatTitle, !isWin);
  isClaim = false;
  leaving_ = false;
  const float earned = bm ? bm->coinEarn : 0.f;
  // The base payout is credited now, whatever the player presses afterwards;
  // the screen shows what was credited, which the coin clamp may cut.
  assert(GlobalConfig::instance && "the play scene always has the player store");
  coinEarn =
      GlobalConfig::instance->CreditFor(earned * (isWin ? rc.winBonusCoin : rc.loseBonusCoin));
  const float before = GlobalConfig::instance->GetCoin();
  GlobalConfig::instance->OpenResult(isWin, coinEarn);
  SetText(textCoinEarn, Util::ConvertNumber(coinEarn));
  SetText(textCoinClaim, "");
  SetText(textCoinClaimX2, "");
  if (btnNoThank) btnNoThank->gameObject().SetActive(false);
  // The counter leaves the battle's drops and shows the balance without this
  // payout; the claim's coins count it up as they land.
  if (UIController::instance) UIController::instance->ShowTextCoinNow(before);
  // No ad is offered for a multiple of nothing, nor at the tutorial's first
  // defeat, whose way on is the try with help.
  const bool designed = IsTutorialDefeat(isWin);
  const bool plainOnly = designed || !(coinEarn >= 1);
  SetShown(btnClaim, true);
  adOffered = !plainOnly;
  SetShown(btnClaimX2, adOffered);
  SetShown(claimAmountRow, adOffered);
  SetShown(wheel, adOffered);
  SetShown(lossTag, adOffered && !isWin);
  if (relayout) relayout();
  if (textClaimInstead) {
    textClaimInstead->gameObject().SetActive(plainOnly);
    textClaimInstead->text = isWin ? kContinue : kTryAgain;
  }
  SetText(textLvComplete,
          isWin ? LvCompleteText(rc.winBonusCoin) : LossText(rc.loseBonusCoin, coinEarn, designed));
  ad_calls::ShowMRec(&gameObject());
  eng::LogInfo("result", "{} , base payout {} credited", isWin ? "win" : "loss",
               Util::ConvertNumber(coinEarn));
}

void UIResult::Update() {
  if (adOffered) RotateArrow();
}

void UIResult::RotateArrow() {
  if (isClaim) return;
  if (arrowHook) {
    const float step = glm::radians(-150.f * eng::Time().deltaTime);
    arrowHook->SetLocalRotation(arrowHook->localRotation() *
                                glm::angleAxis(step, glm::vec3(0, 0, 1)));
  }
  UpdateCoinClaim();
}

void UIResult::UpdateCoinClaim() {
  const int i = MatchSector(liXBonus, ArrowAngle());
  if (i < 0) return;  // in a gap: the last texts and bonus stay
  const XBonus& s = liXBonus[static_cast<size_t>(i)];
  // The bonus the claim would credit: no more than fits under the coin clamp.
  coinBonus = GlobalConfig::instance
                  ? GlobalConfig::instance->CreditFor(coinEarn * static_cast<float>(s.x))
                  : coinEarn * static_cast<float>(s.x);
  SetText(textCoinClaim, Util::ConvertNumber(coinEarn));
  SetText(textCoinClaimX2, Util::ConvertNumber(coinBonus));
  SetText(textX2, "CLAIM X" + std::to_string(s.x));
}

void UIResult::OnClickClaim() {
  if (isClaim || leaving_) return;
  eng::StartRoutine(this, CClaim(false));
}

void UIResult::OnClickClaimX2() {
  if (isClaim || leaving_) return;
  eng::Ref<UIResult> self(this);
  ad_calls::ShowRewardedAd([self] {
    if (self && !self->isClaim && !self->leaving_)
      eng::StartRoutine(self.get(), self->CClaim(true));
  });
}

eng::Routine UIResult::CClaim(bool isX2) {
  isClaim = true;
  leaving_ = true;
  eng::StopRoutine(noThankRoutine_);
  SetShown(btnClaim, false);
  SetShown(btnClaimX2, false);
  SetShown(btnNoThanks, false);
  if (btnNoThank) btnNoThank->gameObject().SetActive(false);
  const float bonus = isX2 ? coinBonus : 0.f;
  // The counter counts up to the credited balance as the first coin lands.
  auto countUp = [] {
    if (BattleManager::instance) BattleManager::instance->UpdateCoin();
  };
  if (efxCollectCoin && coinEarn + bonus >= 1) {
    efxCollectCoin->Play(countUp);
    ui_services::PlayCoin();
  } else {
    countUp();
  }
  assert(GlobalConfig::instance && "the play scene always has the player store");
  // Watched is owed: a game killed during the wait still gets it.
  if (isX2) GlobalConfig::instance->OweResultBonus(bonus);
  SetText(textCoinEarn, Util::ConvertNumber(bonus + coinEarn));
  co_await eng::seconds(1);
  assert(GlobalConfig::instance && "the play scene always has the player store");
  GlobalConfig::instance->PayResultBonus();
  eng::LogInfo("result", "claim{} , bonus {} credited", isX2 ? " with ad" : "",
               Util::ConvertNumber(bonus));
  assert(BattleManager::instance && "the result screen opens over a battle");
  BattleManager::instance->UpdateCoin();
  Leave();
  ad_calls::HideMRec(&gameObject());
}

void UIResult::OnClickNoThank() {
  if (isClaim || leaving_) return;
  leaving_ = true;
  eng::LogInfo("result", "no thanks");
  Leave();
  ui_services::PlayButton();
  ad_calls::HideMRec(&gameObject());
}

void UIResult::Leave() {
  if (BattleManager* bm = BattleManager::instance) {
    if (bm->result == GAME_RESULT::LOSE)
      bm->ReloadLevel();
    else
      bm->NextLevel();
  }
  if (GlobalConfig::instance) GlobalConfig::instance->CloseResult();
  if (UIController::instance) UIController::instance->HideUIResult();
}

void UIResult::StartShowBtnNoThank() {
  eng::StopRoutine(noThankRoutine_);
  noThankRoutine_ = eng::StartRoutine(this, ShowBtnNoThank());
}

eng::Routine UIResult::ShowBtnNoThank() {
  co_await eng::seconds(RemoteConfig::Get().TimeDelayNoThank);
  // A claim already under way keeps the button away: a second way off would
  // prepare a level twice.
  if (!btnNoThank || leaving_) co_return;
  eng::GameObject* obj = &btnNoThank->gameObject();
  obj->SetActive(true);
  btnNoThank->SetLocalScale(glm::vec3(0));
  eng::DoScale(obj, glm::vec3(1), 0.15f);
}
