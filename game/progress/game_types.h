// Shared enumerations of units: the side a unit fights on and its kind, and
// the top unit level. Wherever a kind is written as text it is the value's name.
#pragma once

enum class ObjType { ALLY = 0, ENEMY = 1 };
enum class CharacterType { DINOSAUR = 0, CHARACTER = 1 };

// Unit levels run 1..kMaxUnitLv; a kind's card of level lv has index lv - 1.
inline constexpr int kMaxUnitLv = 10;

inline const char* ToString(ObjType t) {
  return t == ObjType::ALLY ? "ALLY" : "ENEMY";
}
inline const char* ToString(CharacterType t) {
  return t == CharacterType::DINOSAUR ? "DINOSAUR" : "CHARACTER";
}
