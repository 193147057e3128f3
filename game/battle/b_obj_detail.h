// BObjDetail: the runtime stats of one unit, built per spawn from its catalogue card.
#pragma once
#include "game/progress/game_types.h"

struct BObjDetail {
  int hp = 0;
  int atk = 0;
  ObjType type = ObjType::ALLY;
  CharacterType charType = CharacterType::DINOSAUR;
  int posIndex = 0;
  int lv = 1;
};
