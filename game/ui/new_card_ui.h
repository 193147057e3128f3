// NewCardUI: the popup that announces a card the moment a merge unlocks it.
#pragma once
#include "engine/core/object.h"
#include "game/progress/card.h"

namespace eng::ui {
class Text;
class Image;
}  // namespace eng::ui

class NewCardUI : public eng::Component {
 public:
  eng::GameObject* bg = nullptr;
  eng::ui::Text* title = nullptr;
  eng::ui::Text* cardName = nullptr;
  eng::ui::Image* iconActive = nullptr;
  eng::ui::Text* textHp = nullptr;
  eng::ui::Text* textAtk = nullptr;

  // HUD, right after creating and showing the popup: fill it and Show.
  void Init(const Card& card);
  // Close button.
  void OnClickClose();
  void Show();
  void Hide();

 private:
  bool hiding_ = false;
};
