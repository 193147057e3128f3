// The play scene's ad partner objects and the in-game billboards on the field.
#pragma once

namespace content {

// The in-game and audio ad partners' scene objects.
void BuildAdPartners();

}  // namespace content
