// Button state, tint and click.
#include "engine/ui/button.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_system.h"

namespace eng::ui {

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && EffectiveGroup(gameObject()).interactable;
}

// Looked up on the first call when nothing was assigned; stays null on an object without a
// Graphic, so callers check the result.
Graphic* Button::target() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
  return targetGraphic.get();
}

// Returns whether onClick was raised, judged by the button's state at the moment of the call.
bool Button::Press() {
  if (!IsInteractable()) return false;
  onClick.Raise();
  return true;
}

void Button::RefreshTint() {
  Graphic* g = target();
  if (!g) return;
  // Tested first, so a button both held and disabled shows disabledColor.
  if (!IsInteractable())
    g->SetTint(disabledColor);
  else if (pressed_)
    g->SetTint(pressedColor);
  else
    g->SetTint(normalColor);
}

void Button::OnEnable() {
  UiSystem::Get().Register(this);
}

void Button::OnDisable() {
  // A switched-off button leaves its graphic in the normal look.
  pressed_ = false;
  if (Graphic* g = target()) g->SetTint(normalColor);
  UiSystem::Get().Unregister(this);
}

}  // namespace eng::ui
