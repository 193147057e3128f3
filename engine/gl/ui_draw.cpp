// GL drawing of UI canvases.
#include "engine/gl/ui_draw.h"

namespace eng::gl {

void DrawScreenUI() {}

void DrawWorldUI(const glm::mat4&) {}

}  // namespace eng::gl
