// Image fill amount guarding and the aspect-preserving draw rect.
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace eng::ui {

// Keeps the fill amount within 0..1 and fits the drawn rect to the sprite's aspect.
void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) {
    if (!warnedNaN_)
      LogWarning("ui", "Image '{}': fillAmount is NaN; drawing it empty", gameObject().name());
    warnedNaN_ = true;
    fillAmount_ = 0;
    return;
  }
  warnedNaN_ = false;
  fillAmount_ = std::clamp(amount, 0.f, 1.f);
}

Rect Image::drawRect() {
  Rect r = rectTransform()->rect();
  // Written as !(x > 0) so that a NaN sprite size also falls back to the whole rect.
  if (!preserveAspect || !(sprite.size.x > 0) || !(sprite.size.y > 0) || r.width <= 0 ||
      r.height <= 0)
    return r;
  float spriteAspect = sprite.size.x / sprite.size.y;
  float rectAspect = r.width / r.height;
  Rect out = r;
  // A 200x100 sprite in a 100x100 rect has aspect 2 against 1, so height becomes 50 and y moves up
  // 25.
  if (spriteAspect > rectAspect) {
    out.height = r.width / spriteAspect;
    out.y = r.y + (r.height - out.height) * 0.5f;
  } else {
    out.width = r.height * spriteAspect;
    out.x = r.x + (r.width - out.width) * 0.5f;
  }
  return out;
}

}  // namespace eng::ui
