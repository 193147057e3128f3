// Helpers of the HUD's pooled flyers (the claim's coins, a purchase's cost):
// where a UI element is on screen, and handing flyers back to their pool.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/object.h"

namespace ui_flight {

// Screen-pixel position of a UI element, its layout brought up to date.
glm::vec3 WorldOf(eng::Transform* t);
// Takes `flyer` out of `flying` and returns it to its pool; false when it
// was not there (already handed back).
bool Land(std::vector<eng::Ref<eng::GameObject>>& flying, eng::GameObject* flyer);
// Every flyer still in the air back to its pool, its tweens stopped.
void ReturnAll(std::vector<eng::Ref<eng::GameObject>>& flying);

}  // namespace ui_flight
