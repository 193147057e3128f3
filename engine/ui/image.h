// Image: draws a Sprite in its rect, whole (Simple) or partly (Filled, for
// bars and radial timers).
#pragma once
#include "engine/app/application.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace eng::ui {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Fill origins: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top;
  // Radial360 0 = bottom, 1 = right, 2 = top, 3 = left.
  enum Origin { kLeft = 0, kRight = 1, kBottom = 0, kTop = 1 };
  enum RadialOrigin { kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3 };

  Sprite sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; NaN counts as 0 (logged once per image until a valid value).
  void SetFillAmount(float amount);

  // Rect actually covered in local units: the whole rect, or the largest
  // centred rect of the sprite's aspect when preserveAspect is set.
  Rect drawRect();

 private:
  float fillAmount_ = 1;
  bool warnedNaN_ = false;
};

}  // namespace eng::ui
