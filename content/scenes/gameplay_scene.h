// The play scene "GamePlay": the field, both formations' anchors, the unit
// and effect pools, the camera rig, the battle controller and the HUD.
#pragma once
#include <glm/glm.hpp>

namespace content {

// World units per canvas unit of the world canvas that carries coin labels.
inline constexpr float kWorldCanvasScale = 0.01f;
// Confetti bursts from above the middle of the field.
inline constexpr glm::vec3 kConfettiPosition{0.f, 1.5f, -3.f};

// Registered as "GamePlay"; the scene manager calls it on every load.
void BuildGamePlayScene();

}  // namespace content
