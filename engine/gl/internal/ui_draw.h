// Draws UI canvases with GL: screen-space overlays and world-space canvases.
#pragma once

#include <glm/glm.hpp>

namespace eng::gl {

// Called by the frame renderer after the 3D pass: draws every screen canvas on top.
void DrawScreenUI();

// Called by the frame renderer inside the 3D pass, after opaque objects:
// draws world-space canvases (farthest first) with the camera matrix.
void DrawWorldUI(const glm::mat4& viewProj);

// Called by the renderer before its GL context goes away: frees the UI's GL
// objects (they are made again on the next draw).
void ShutdownUI();

}  // namespace eng::gl
