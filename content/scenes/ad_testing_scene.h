// The scene "AdTesting": the ads layer's test screen.
#pragma once

namespace content {

void BuildAdTestingScene();

}  // namespace content
