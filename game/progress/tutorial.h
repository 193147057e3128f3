// Tutorial: guides a new player through the first two levels with a backdrop,
// a pointing hand and two hint panels, and limits the buy buttons. Its
// progress is stored under "tutorial_step": 0 not started, 1 step 0 done,
// 2 step 1 done, 3 finished.
#pragma once
#include "engine/core/object.h"
#include "engine/core/routine.h"

class Tutorial : public eng::Component {
 public:
  // The last created tutorial.
  static inline Tutorial* instance = nullptr;

  // Set in the scene; any may be null.
  eng::GameObject* blockBG = nullptr;
  eng::GameObject* tutStep1 = nullptr;
  eng::GameObject* tutStep2 = nullptr;
  eng::GameObject* handStep1 = nullptr;
  eng::GameObject* handStep2 = nullptr;

  // The stored step as read by the last CheckTutorial; enemy bites on allies
  // are softened while it is 1 or 2. The routines store new steps without
  // touching it.
  int tutorialStep = 0;

  void Awake() override;
  void OnDestroy() override;
  // Battle controller, after each level is prepared and the HUD buttons were
  // refreshed: shows this level's step, if any, over the HUD's button rules.
  void CheckTutorial();
  // Hides the backdrop, both hands and both panels.
  void DisableUITut();

  // Stored progress ("tutorial_step", absent = 0).
  static int StoredStep();

 private:
  eng::Routine CStep0();
  // Steps 1 and 2: press, hide, 0.25 s, panel, press, hide, store `done`.
  eng::Routine CStepWithPanel(eng::GameObject* panel, int done);
  void Run(eng::Routine routine);

  eng::RoutineId routine_ = 0;
};
