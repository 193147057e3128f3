// RequestDataUI: the data-consent prompt. Its answer is stored when the
// closing tween ends, and only then does the ads facade start.
#pragma once
#include "engine/core/object.h"
#include "engine/core/routine.h"

class RequestDataUI : public eng::Component {
 public:
  // When the prompt is created: scales in, once no loading overlay covers the scene.
  void Awake() override;
  // Yes / No buttons.
  void OnClickYes();
  void OnClickNo();
  // Closes with `consent` as the answer.
  void Close(int consent);
  void Show();
  // Scales away; at the end stores the answer, settles the consent step and
  // destroys the prompt.
  void Hide(int consent);

 private:
  eng::Routine CShowWhenUncovered();
  bool hiding_ = false;
};
