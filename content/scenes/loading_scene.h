// The loading scene "Loading": the start-up objects in their order (cloud
// readiness check, settings, loading overlay, player-state store) and the
// overlay with the title art and a progress animation.
#pragma once

namespace content {

inline constexpr const char* kLoadingScene = "Loading";

// Registered as "Loading"; the game starts here.
void BuildLoadingScene();

}  // namespace content
