// CardItem: fills one album tile from its card and unlock flag.
#include "game/ui/card_item.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progress/util.h"

void CardItem::Init(const Card& card) {
  isUnlock = Util::IsUnlock(card.type, card.id);
  if (activeState) activeState->SetActive(isUnlock);
  if (lockState) lockState->SetActive(!isUnlock);
  // Both states' fields are filled whatever the flag says; the activation above alone decides
  // which are seen. References left null are skipped, so a tile may lack some parts.
  if (itemName) itemName->text = card.name;
  if (iconActive) iconActive->sprite = card.activeSprite;
  if (textHp) textHp->text = Util::ConvertNumber(static_cast<float>(card.hp));
  if (textAtk) textAtk->text = Util::ConvertNumber(static_cast<float>(card.atk));
  if (iconLock) iconLock->sprite = card.lockSprite;
}
