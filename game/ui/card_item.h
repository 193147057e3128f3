// CardItem: one tile of the card album — picture, name, health and attack
// when unlocked, the locked picture otherwise.
#pragma once
#include "engine/core/object.h"
#include "game/progress/card.h"

namespace eng::ui {
class Text;
class Image;
}  // namespace eng::ui

class CardItem : public eng::Component {
 public:
  eng::ui::Text* itemName = nullptr;
  eng::GameObject* activeState = nullptr;
  eng::GameObject* lockState = nullptr;
  eng::ui::Image* iconActive = nullptr;
  eng::ui::Text* textHp = nullptr;
  eng::ui::Text* textAtk = nullptr;
  eng::ui::Image* iconLock = nullptr;
  bool isUnlock = false;

  // Album, for every card when a page is filled.
  void Init(const Card& card);
};
