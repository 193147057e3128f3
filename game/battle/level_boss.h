// The boss rule: a level marked 2 in the level document (the boss step of
// the HUD's strip) has one boss, its enemy of the highest level (the first
// such record on ties).
#pragma once

class BattleObj;

// The boss look, once per spawn: whether `unit` is the boss of the level
// being played.
bool IsLevelBoss(const BattleObj& unit);
