// The play scene's HUD canvas and the popup templates it opens.
#pragma once

namespace content {
// Play scene assembly: creates the HUD canvas with its UIController, the
// result screen, and registers the popup templates "Prefabs/CardUI" and
// "Prefabs/NewCardUI".
void BuildHud();
}  // namespace content
