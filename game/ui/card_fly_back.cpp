// Shrink-and-fly close of a card panel towards the HUD card button.
#include "game/ui/card_fly_back.h"

#include "engine/core/tween.h"
#include "engine/ui/simple_animation.h"
#include "game/sdk/ad_calls.h"
#include "game/ui/ui_controller.h"

void CardFlyBack(eng::GameObject* panel) {
  // An opening tween still running would pull the panel against the closing one.
  eng::KillTweens(panel);
  UIController* hud = UIController::instance;
  if (hud && hud->cardIcon) eng::DoMove(panel, hud->cardIcon->position(), 0.3f);
  eng::Ref<eng::GameObject> ref(panel);
  eng::DoScale(panel, glm::vec3(0), 0.3f).OnComplete([ref] {
    if (UIController::instance && UIController::instance->btnCardAnim)
      UIController::instance->btnCardAnim->Restart();
    if (ref) eng::GameObject::Destroy(ref.get());
  });
  // Runs as the close starts, not when the shrink ends, so the ad is not left over a vanishing
  // panel.
  ad_calls::HideMRec(panel);
}
