// Tutorial: the three guided steps of the first two levels.
#include "game/progress/tutorial.h"

#include <cassert>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "game/progress/game_define.h"
#include "game/progress/global_config.h"
#include "game/ui/ui_controller.h"

namespace {

void SetShown(eng::GameObject* obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

// Shows exactly one of the four buy buttons, or none.
void OnlyBuyButton(UIController* ui, eng::GameObject* keep) {
  if (!ui) return;
  for (eng::GameObject* b :
       {ui->btnSpawnCharCoin, ui->btnSpawnCharAds, ui->btnSpawnDinoCoin, ui->btnSpawnDinoAds})
    SetShown(b, b == keep && keep);
}

void StoreStep(int step) {
  eng::Prefs::Get().SetInt(GameDefine::tutorial_step, step);
  eng::LogInfo("tutorial", "step {} stored", step);
}

// A press is the frame the primary pointer goes down, anywhere on screen.
auto Pressed() {
  return eng::until([] { return eng::Input::GetMouseButtonDown(); });
}

}  // namespace

void Tutorial::Awake() {
  instance = this;
}

void Tutorial::OnDestroy() {
  if (instance == this) instance = nullptr;
}

int Tutorial::StoredStep() {
  return eng::Prefs::Get().GetInt(GameDefine::tutorial_step, 0);
}

void Tutorial::DisableUITut() {
  for (eng::GameObject* o : {blockBG, tutStep1, tutStep2, handStep1, handStep2}) SetShown(o, false);
}

void Tutorial::Run(eng::Routine routine) {
  routine_ = eng::StartRoutine(this, std::move(routine));
}

void Tutorial::CheckTutorial() {
  tutorialStep = StoredStep();
  DisableUITut();
  // A level prepared again while a step still waits starts that level's step afresh.
  eng::StopRoutine(routine_);
  routine_ = 0;
  assert(GlobalConfig::instance && "the play scene always has the player store");
  const int lv = GlobalConfig::instance->GetLv();
  UIController* ui = UIController::instance;
  if (tutorialStep == 0 && lv == 0) {
    OnlyBuyButton(ui, nullptr);
    Run(CStep0());
  } else if (tutorialStep == 1 && lv == 0) {
    SetShown(blockBG, true);
    SetShown(handStep1, true);
    OnlyBuyButton(ui, ui ? ui->btnSpawnCharCoin : nullptr);
    Run(CStepWithPanel(tutStep1, 2));
  } else if (tutorialStep == 2 && lv == 1) {
    SetShown(blockBG, true);
    SetShown(handStep2, true);
    OnlyBuyButton(ui, ui ? ui->btnSpawnDinoCoin : nullptr);
    Run(CStepWithPanel(tutStep2, 3));
  }
}

eng::Routine Tutorial::CStep0() {
  co_await Pressed();
  StoreStep(1);
}

eng::Routine Tutorial::CStepWithPanel(eng::GameObject* panel, int done) {
  co_await Pressed();
  DisableUITut();
  co_await eng::seconds(0.25);
  SetShown(panel, true);
  co_await Pressed();
  DisableUITut();
  StoreStep(done);
}
