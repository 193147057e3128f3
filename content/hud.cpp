// The play scene's HUD canvas and the popup templates it opens.
#include "content/hud.h"

namespace content {
void BuildHud() {}
}  // namespace content
