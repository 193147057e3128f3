// Card: the catalogue entry of one unit kind and level (index = level - 1).
#pragma once
#include <string>

#include "engine/ui/sprite.h"
#include "game/progress/game_types.h"

struct Card {
  int id = 0;  // index in its list; also the number in its unlock key
  CharacterType type = CharacterType::DINOSAUR;
  std::string name;
  eng::ui::Sprite lockSprite;
  eng::ui::Sprite activeSprite;
  int hp = 0;
  int atk = 0;
};
