// Shared enumerations of units: the side a unit fights on and its kind.
// Wherever a kind is written as text it is the value's name.
#pragma once

enum class ObjType { ALLY = 0, ENEMY = 1 };
enum class CharacterType { DINOSAUR = 0, CHARACTER = 1 };

inline const char* ToString(ObjType t) {
  return t == ObjType::ALLY ? "ALLY" : "ENEMY";
}
inline const char* ToString(CharacterType t) {
  return t == CharacterType::DINOSAUR ? "DINOSAUR" : "CHARACTER";
}
