// Scene registration: every scene builder of the game, by name.
#pragma once
#include <string>
#include <vector>

namespace content {

// The runner calls this once at start-up, after the engine exists: every
// scene, and the sounds and icons they use.
void RegisterScenes();
// Names RegisterScenes registers (the runner checks --scene against them).
std::vector<std::string> SceneNames();

}  // namespace content
