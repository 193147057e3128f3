// Graphic: the base of everything a canvas draws (Image, Text). Drawn in
// hierarchy order; hit by the pointer when raycastTarget is set.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

class Graphic : public Component {
 public:
  glm::vec4 color{1, 1, 1, 1};
  bool raycastTarget = true;

  RectTransform* rectTransform() { return RectTransform::Of(&gameObject()); }
  // Multiplier set by a Button's colour states (pressed, disabled).
  glm::vec4 tint() const { return tint_; }
  void SetTint(glm::vec4 t) { tint_ = t; }
  // Colour to draw before canvas-group alpha: color * tint.
  glm::vec4 drawColor() const { return color * tint_; }

  void Awake() override { RectTransform::Of(&gameObject()); }

 private:
  glm::vec4 tint_{1, 1, 1, 1};
};

}  // namespace eng::ui
