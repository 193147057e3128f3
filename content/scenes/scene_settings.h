// Settings the play scene sets over the built-in defaults (the cache and the
// remote service still override them).
#pragma once

class RemoteConfig;

namespace content {

// How a dragged unit is lifted: height and shift along z.
inline constexpr float kYSelected = 0.5f;
inline constexpr float kZSelected = -0.37f;
// Coins stop at 10^17 and both prices at 2.5 x 10^16, so a player who replays
// the last level for long never runs the balance past the float range.
inline constexpr int kClampCoin = 1;
inline constexpr int kClampDinoPrice = 1;
// The damage-to-coins divisor grows with the level index through the whole
// level document, so a hit drops about the same share of a price at level 300
// as at level 30; a player who claims every win with an ad then stays far
// below the coin clamp (tools/gen_levels.py plays both players).
inline constexpr float kAtkPrice = 390;
inline constexpr int kLvLimitAtkPrice = 1000;

// Whoever creates the settings object calls this before it starts.
void ApplySceneSettings(RemoteConfig& settings);

}  // namespace content
