// UIResult: the screen that ends every level — victory or defeat title, the
// base payout credited on opening, and a turning arrow over a wheel of
// multipliers for an ad-doubled claim.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/ui/x_bonus.h"

class CoinBurst;
namespace eng::ui {
class Text;
}

class UIResult : public eng::Component {
 public:
  // Canvas references and wheel sectors, set by the screen's template.
  eng::GameObject* victoryTitle = nullptr;
  eng::GameObject* defeatTitle = nullptr;
  eng::ui::Text* textCoinEarn = nullptr;
  eng::Transform* arrowHook = nullptr;
  eng::ui::Text* textCoinClaim = nullptr;
  eng::ui::Text* textCoinClaimX2 = nullptr;
  eng::Transform* btnNoThank = nullptr;
  std::vector<XBonus> liXBonus;
  eng::GameObject* btnClaim = nullptr;
  eng::GameObject* btnClaimX2 = nullptr;
  eng::ui::Text* textX2 = nullptr;
  eng::GameObject* btnNoThanks = nullptr;
  CoinBurst* efxCollectCoin = nullptr;
  eng::ui::Text* textLvComplete = nullptr;
  // The plain claim's "CLAIM <coin> amount" row, and the label shown instead
  // when there is nothing to claim or the tutorial's first defeat ends.
  eng::GameObject* claimAmountRow = nullptr;
  eng::ui::Text* textClaimInstead = nullptr;
  // The multiplier wheel with its arrow, and the loss factor's tag: shown
  // only while an ad is offered for a multiple.
  eng::GameObject* wheel = nullptr;
  eng::GameObject* lossTag = nullptr;
  bool adOffered = false;
  // Lays the panel out again for what this opening shows (set by the template).
  std::function<void()> relayout;
  bool isClaim = false;
  bool isWin = false;
  float coinEarn = 0;
  float coinBonus = 0;

  // HUD ShowUIResult: prepare the screen for the finished battle and credit the base payout.
  void Show();
  // Every frame while visible.
  void Update() override;
  void RotateArrow();
  void UpdateCoinClaim();
  // Buttons.
  void OnClickClaim();
  void OnClickClaimX2();
  void OnClickNoThank();
  eng::Routine CClaim(bool isX2);
  // Started by the HUD right after Show: reveals the no-thanks button after TimeDelayNoThank.
  eng::Routine ShowBtnNoThank();
  void StartShowBtnNoThank();

  // The arrow's angle on the (-360, 0] scale.
  float ArrowAngle() const;
  // Index of the first sector containing `a` (degree - 22.5 <= a <= degree + 22), or -1.
  static int MatchSector(const std::vector<XBonus>& sectors, float a);
  // "Level Completed Bonus x" + the factor in shortest decimal form.
  static std::string LvCompleteText(float winBonusCoin);
  // The line under the title after a loss; `designed` for the tutorial's
  // first defeat, which the help of the next try turns round.
  static std::string LossText(float loseBonusCoin, float payout, bool designed);
  // The tutorial's first level lost before its help was shown.
  static bool IsTutorialDefeat(bool isWin);
  // Loss texts (also read by tests and the walkthrough).
  static constexpr const char* kTutorialDefeatText = "So close! Try again, help is coming";
  static constexpr const char* kNoCoinsText = "No coins this time";
  static constexpr const char* kTryAgain = "TRY AGAIN";
  static constexpr const char* kContinue = "CONTINUE";

 private:
  void Leave();
  eng::RoutineId noThankRoutine_ = 0;
  bool leaving_ = false;  // a way off the screen was taken; later presses are ignored
};
