// Battle state machine values shared by the battle, the HUD and the result screen.
#pragma once

enum class G_STATE { PREPARE = 0, BATTLE = 1, END = 2 };
enum class GAME_RESULT { WIN = 0, LOSE = 1 };

inline const char* ToString(G_STATE s) {
  switch (s) {
    case G_STATE::PREPARE: return "PREPARE";
    case G_STATE::BATTLE: return "BATTLE";
    case G_STATE::END: return "END";
  }
  return "?";
}
inline const char* ToString(GAME_RESULT r) {
  return r == GAME_RESULT::WIN ? "WIN" : "LOSE";
}
