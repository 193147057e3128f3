// The game's sounds: interface ticks, coins, unit actions and the level's
// end, by name: "button", "coin", "merge", "spawn", "attack", "hit",
// "victory", "defeat".
#pragma once
#include <vector>

#include "engine/audio/audio_clip.h"

namespace content {

// Every game sound, freshly synthesised.
std::vector<eng::AudioClipPtr> GameSounds();
// Registers them with eng::Audio (RegisterScenes does, at start-up).
void RegisterSounds();

}  // namespace content
