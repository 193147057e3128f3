// Settings the play scene sets over the built-in defaults (the cache and the
// remote service still override them).
#pragma once

class RemoteConfig;

namespace content {

// How a dragged unit is lifted: height and shift along z.
inline constexpr float kYSelected = 0.5f;
inline constexpr float kZSelected = -0.37f;

// Whoever creates the settings object calls this before it starts.
void ApplySceneSettings(RemoteConfig& settings);

}  // namespace content
