// Where things stand on the play field: slot anchors of both sides, the pick
// surface, the camera rig. The camera looks along +z from behind the allies;
// enemies stand mirrored on the far side.
#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace content {

inline constexpr int kSlotCount = 15;  // three rows of five per side
inline constexpr int kSlotColumns = 5;
inline constexpr float kSlotSpacingX = 1.5f;
inline constexpr float kSlotSpacingZ = 1.55f;
// Distance of each side's first row from the centre line.
inline constexpr float kFrontRowZ = 1.7f;
// Collision layer of the pick surface (the input handler casts on it only).
inline constexpr int kPickLayer = 8;
// Full x, z size of the pick surface: the whole field and some grass.
inline constexpr glm::vec2 kPickSurfaceSize{22.f, 22.f};

// Ally slot i: row i / 5, column i % 5. Row 0 faces the enemy, so the third
// row (slots 10-14, where bought units go first) is nearest the camera.
// Slot 1 is the x-neighbour and slot 5 the z-neighbour of slot 0.
glm::vec3 AllySlotPosition(int i);
// Enemy slot i mirrors ally slot i across the centre line: row 0 is the
// enemy front row.
glm::vec3 EnemySlotPosition(int i);

// The scene's camera placement, framed for a 16:9 portrait screen; CamFollow
// pushes it back along the line to kCameraGround on taller screens.
inline constexpr glm::vec3 kCameraPosition{0.f, 14.5f, -13.8f};
inline constexpr glm::vec3 kCameraLookAt{0.f, 0.f, -0.4f};
inline constexpr glm::vec3 kCameraGround{0.f, 0.f, 0.f};
inline constexpr float kCameraFieldOfView = 45.f;

// What the camera keeps in view at every screen shape: both sides' slots
// with a unit's reach around them, on the ground and up to the health bars.
inline constexpr float kFrameReach = 0.85f;
inline constexpr float kFrameHeight = 2.9f;
std::vector<glm::vec3> FieldFramePoints();

}  // namespace content
