// Particle effects: the pooled "summon_vfx", "merge_vfx" and "HitEfx" bursts
// (they play when the pool activates them and are over within 3 s) and the
// confetti of a won level.
#pragma once
#include "engine/core/object.h"

namespace eng {
class ParticleSystem;
}

namespace content {

inline constexpr int kEffectPoolSize = 15;
// Every pooled effect must be over before its 3 s routine returns it.
inline constexpr float kEffectMaxLifetime = 1.6f;

// The play scene calls this once, after the pools were cleared by the load.
// `size` > 0 makes that many objects per pool up front instead.
void RegisterEffectPools(int size = 0);

// Inactive effect objects, as the pools make them.
eng::GameObject* MakeSummonEffect();
eng::GameObject* MakeMergeEffect();
eng::GameObject* MakeHitEffect();

// The play scene: confetti above the field, played on a win.
eng::ParticleSystem* BuildConfetti(eng::Transform* parent, const glm::vec3& position);

}  // namespace content
