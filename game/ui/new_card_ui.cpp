// NewCardUI: fills the announcement and runs its grow / fly-back tweens.
#include "game/ui/new_card_ui.h"

#include "engine/core/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/simple_animation.h"
#include "engine/ui/text.h"
#include "game/progress/util.h"
#include "game/sdk/ad_calls.h"
#include "game/ui/card_fly_back.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_services.h"

// Fills the popup from a card and then scales it in, so the texts and picture are set before
// anything is visible. Labels left null on the template are skipped. Closing goes through Hide,
// which hands the object to CardFlyBack.
void NewCardUI::Init(const Card& card) {
  if (title) title->text = card.type == CharacterType::CHARACTER ? "NEW WARRIOR" : "NEW DINOSAUR";
  if (cardName) cardName->text = card.name;
  if (iconActive) iconActive->sprite = card.activeSprite;
  if (textHp) textHp->text = Util::ConvertNumber(static_cast<float>(card.hp));
  if (textAtk) textAtk->text = Util::ConvertNumber(static_cast<float>(card.atk));
  Show();
}

void NewCardUI::OnClickClose() {
  Hide();
  ui_services::PlayButton();
}

void NewCardUI::Show() {
  transform().SetLocalScale(glm::vec3(0));
  eng::DoScale(&gameObject(), glm::vec3(1), 0.3f).SetEase(eng::Ease::OutBack);
  ad_calls::ShowMRec(&gameObject());
}

void NewCardUI::Hide() {
  // A second press on the close button during the fly-back must not start it again.
  if (hiding_) return;
  hiding_ = true;
  if (bg) bg->SetActive(false);
  CardFlyBack(&gameObject());
}
