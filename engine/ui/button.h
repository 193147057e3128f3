// Button: raises onClick when the pointer goes up over the same button it
// went down on (and the press did not turn into a scroll drag). Tints its
// target Graphic while pressed and while not interactable.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

class Button : public Component {
 public:
  Event<> onClick;
  bool interactable = true;
  // The Graphic tinted by the colour states; defaults to the one on this object.
  Ref<Graphic> targetGraphic;
  glm::vec4 normalColor{1, 1, 1, 1};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // interactable, and every enclosing CanvasGroup allows interaction.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  Graphic* target();
  // Scripts and tests: clicks as the pointer would (only when interactable).
  bool Press();

  // The UI system sets the pressed look and refreshes the tint every frame.
  void SetPressedVisual(bool pressed) { pressed_ = pressed; }
  void RefreshTint();

  void Awake() override { RectTransform::Of(&gameObject()); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool pressed_ = false;
};

}  // namespace eng::ui
