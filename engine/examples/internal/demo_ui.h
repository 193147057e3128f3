// Demo UI panel: a small canvas used by the demo scene to check UI layout, input and prefs.
#pragma once

namespace content {

// Called by the demo scene once after loading: builds a canvas with a title, a counter and a
// button.
void BuildDemoUI();

}  // namespace content
