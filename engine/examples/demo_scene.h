// The demo scene "Demo": the demo UI panel, the 3D demo and a spinning cube
// moved by a tween and a routine, so even a headless run exercises the loop.
#pragma once

namespace content {

// Scene builder of "Demo"; registered by RegisterScenes.
void BuildDemoScene();

}  // namespace content
