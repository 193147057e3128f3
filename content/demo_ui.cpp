// Demo UI panel (filled in once the UI element model lands).
#include "content/demo_ui.h"

namespace content {

void BuildDemoUI() {}

}  // namespace content
