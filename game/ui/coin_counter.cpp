// CoinCounter: a value tween from the number shown to the new balance.
#include "game/ui/coin_counter.h"

#include <cmath>

#include "engine/ui/text.h"
#include "game/progress/util.h"

void CoinCounter::CountTo(float value) {
  if (hasValue_ && value == target_) return;
  tween_.Kill();
  target_ = value;
  const bool jump = !hasValue_ || !std::isfinite(value) || !std::isfinite(shown_) ||
                    !gameObject().activeInHierarchy() || !(seconds > 0);
  hasValue_ = true;
  if (jump) {
    Show(value);
    return;
  }
  // Restarted from the number on screen, so a stream of hit coins keeps
  // counting smoothly instead of snapping back.
  tween_ = eng::DoValue(&gameObject(), shown_, value, seconds, [this](float v) { Show(v); })
               .SetEase(eng::Ease::OutQuad)
               .OnComplete([this] { Show(target_); });
}

void CoinCounter::ShowNow(float value) {
  tween_.Kill();
  target_ = value;
  hasValue_ = true;
  Show(value);
}

void CoinCounter::OnDisable() {
  if (!tween_.active()) return;
  tween_.Kill();
  Show(target_);
}

void CoinCounter::Show(float value) {
  shown_ = value;
  if (eng::ui::Text* t = text.get()) t->text = Util::ConvertNumber(value);
}
