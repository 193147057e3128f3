// Util: static helpers of the catalogue (kind names, unlock flags) and of
// coins (damage-to-coins divisor, number display).
#pragma once
#include <string>

#include "game/progress/game_types.h"

class Util {
 public:
  // Pool names of units: "DinoLv" for exactly "DINOSAUR", else "CharacterLv".
  static std::string GetPrefixByType(const std::string& type);
  // DINOSAUR for exactly "DINOSAUR" (case-sensitive), CHARACTER for any other text.
  static CharacterType ConvertCharacterType(const std::string& type);

  // Album items and the merge: true when the card's unlock key holds exactly 1.
  static bool IsUnlock(CharacterType type, int id);
  // Start-up (card 0 of both kinds) and the merge: marks the card unlocked.
  static void SetUnlock(CharacterType type, int id);
  // The unlock key of a card: "DinoUnlock" / "CharUnlock" + index.
  static std::string UnlockKey(CharacterType type, int id);

  // Coin drops: the damage-to-coins divisor for the battle controller's level.
  static float GetAtkPrice();
  // Same for a given level index; never 0 or negative, so callers may divide.
  static float GetAtkPrice(int lv);

  // HUD, result screen, album and coin labels: "999", "12K", "12M", "25B", "50T".
  static std::string ConvertNumber(float number);
};
