// CardUI: the card album popup — dinosaurs and warriors on two tabs, built
// once per opening; flies out of and back into the HUD's album button.
#pragma once
#include <glm/glm.hpp>

#include "engine/app/resources.h"
#include "engine/core/object.h"

namespace eng::ui {
class ScrollRect;
}

class CardUI : public eng::Component {
 public:
  // Template references.
  eng::Resources::PrefabFactory cardItemPrefab;
  eng::GameObject* dinoCards = nullptr;
  eng::GameObject* charCards = nullptr;
  eng::GameObject* tagDino = nullptr;
  eng::GameObject* tagChar = nullptr;
  eng::Transform* dinoContainer = nullptr;
  eng::Transform* charContainer = nullptr;
  eng::ui::ScrollRect* dinoScroll = nullptr;
  // Tile grid of both pages (canvas units), filled top-left first.
  glm::vec2 cellSize{300, 420};
  glm::vec2 spacing{30, 30};
  int columns = 3;
  float padding = 30;

  // Created by the HUD: Init, then Show.
  void Awake() override;

  void Init();
  void SwitchTab(bool isDino);
  void InitDinoCard();
  void InitCharCard();
  // Tab and close buttons.
  void OnClickDinoTag();
  void OnClickCharTag();
  void OnClickClose();
  void Show();
  void Hide();

  // Tile i's centre from the container's top centre; the container's height for n tiles.
  glm::vec2 CellPosition(int i) const;
  float ContentHeight(int n) const;

 private:
  void FillPage(bool isDino, eng::Transform* container);
  bool hiding_ = false;
};
