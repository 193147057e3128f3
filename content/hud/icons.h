// The game's icons, by name: coin, lock, star, gear (also "settings"), gift,
// card, sword, dino, arrow (points right; rotate the element for other ways),
// play, ad, check, close, plus, heart, hand, sound, sound_off, trophy, crown.
#pragma once

namespace content {

// Registers them with the engine's icon registry (RegisterScenes does, at
// start-up).
void RegisterIcons();

}  // namespace content
