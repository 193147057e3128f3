// AdTesting: a test screen of the ads layer. Four buttons try the banner, an
// interstitial and a rewarded ad through the facade; a label shows the step.
#pragma once
#include "engine/core/object.h"

namespace eng::ui {
class Text;
}

class AdTesting : public eng::Component {
 public:
  // Set on the scene object.
  eng::ui::Text* text = nullptr;

  void ShowBanner();
  void HideBanner();
  void ShowInter();
  void ShowReward();

 private:
  void SetLabel(const char* label);
};
