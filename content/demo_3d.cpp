// 3D part of the demo scene (placeholder until the renderer lands).
#include "content/demo_3d.h"

namespace content {

void BuildDemo3D() {}

}  // namespace content
