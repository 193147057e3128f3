// UI queries: pointer-over-UI, hit tests, and element lookups used by game
// code and scenario scripts. All positions are screen pixels, origin
// bottom-left, y up.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string_view>

#include "engine/app/application.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

class Graphic;

// Game input code (a touch handler of the play field) asks this before acting on a
// touch: true when this frame's pointer position is over a UI element that
// takes the pointer (decided in the Input phase).
bool IsPointerOverUI();
// The top-most pointer-taking element at `screenPos` on a screen canvas, or nullptr.
GameObject* ElementAt(glm::vec2 screenPos);
Graphic* GraphicAt(glm::vec2 screenPos);

// Top-most drawn object named `name` that is active, on an enabled canvas,
// with effective group alpha > 0 and no zero scale on the way up; nullptr if none.
GameObject* FindVisible(std::string_view name);
// Axis-aligned bounds of the element in screen pixels (empty when off any canvas).
Rect ScreenRect(RectTransform* rt);
// Bounds in canvas units, origin at the canvas's bottom-left corner.
Rect CanvasRect(RectTransform* rt);
// Centre of ScreenRect(FindVisible(name)); nullopt when nothing visible has that name.
std::optional<glm::vec2> ScreenCenter(std::string_view name);

// The renderer installs the projection of world points to screen pixels, so
// world-space canvases can answer ScreenRect too.
void SetWorldToScreen(std::function<bool(glm::vec3 world, glm::vec2& screen)> projector);

}  // namespace eng::ui
