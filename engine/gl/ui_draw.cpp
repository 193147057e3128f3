// GL drawing of UI canvases.
#include "gl/ui_draw.h"

namespace eng::gl {

void DrawScreenUI() {}

void DrawWorldUI(const glm::mat4&) {}

}  // namespace eng::gl
