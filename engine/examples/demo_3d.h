// 3D part of the demo scene: lit shapes, shadows, particles, a world-space label.
#pragma once

namespace content {

// Called by the demo scene once after loading.
void BuildDemo3D();

}  // namespace content
