// WeaponEvent: animation event "Attack" -> Character::CheckAttack.
#include "game/battle/weapon_event.h"

#include "game/battle/character.h"

// Turns a message named exactly "Attack" into a shot decision, and returns true for it even with
// no character set.
void WeaponEvent::Attack() {
  if (character) character->CheckAttack();
}

bool WeaponEvent::OnMessage(std::string_view name) {
  if (name != "Attack") return false;
  Attack();
  return true;
}
