// CoinCounter: the HUD's coin balance counts to each new value over a short
// time instead of jumping. Only the shown number moves; whoever changed the
// balance has stored it already.
#pragma once
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace eng::ui {
class Text;
}

class CoinCounter : public eng::Component {
 public:
  eng::Ref<eng::ui::Text> text;  // the balance label (may go first at teardown)
  float seconds = 0.45f;         // one count, start to end

  // UIController::UpdateTextCoin. The first value, and one that is no number,
  // shows at once.
  void CountTo(float value);
  // Shows `value` at once, with no count (a screen that takes a payout back
  // into its own hands to count it up later).
  void ShowNow(float value);
  float shown() const { return shown_; }
  float target() const { return target_; }
  bool counting() const { return tween_.active(); }

  // A hidden counter has nothing to count: it shows its target.
  void OnDisable() override;

 private:
  void Show(float value);
  eng::Tween tween_;
  bool hasValue_ = false;
  float shown_ = 0, target_ = 0;
};
