// Projectile and coin-label templates: "BulletLv1".."BulletLv10" (glowing
// bolts growing with the warrior's level) and "DropMoney" (a gold "$" label
// for the world canvas).
#pragma once
#include "engine/core/object.h"

namespace content {

inline constexpr int kBulletPoolSize = 20;
inline constexpr int kDropMoneyPoolSize = 24;
// Hit distance to the target's aim point.
inline constexpr float kBulletColAtk = 0.3f;
// Slower than a rifle round so the bolt reads on screen.
inline constexpr float kBulletSpeed = 12.f;

// The play scene calls this once, after the pools were cleared by the load.
// `size` > 0 makes that many objects per pool up front instead.
void RegisterProjectilePools(int size = 0);

// Inactive templates, as the pools make them.
eng::GameObject* MakeBulletTemplate(int lv);
eng::GameObject* MakeDropMoneyTemplate();

}  // namespace content
