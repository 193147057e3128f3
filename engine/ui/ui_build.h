// Small builders for laying out UI in code: bare nodes, rounded panels,
// labels and press targets placed by anchor, offset and size.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace eng::ui {

// Where an element sits in its parent: anchor point (0..1) and offset.
struct Place {
  glm::vec2 anchor{0.5f};
  glm::vec2 pos{0};
  glm::vec2 size{100};
};

// A bare UI object at `p`.
GameObject* Node(GameObject* parent, const std::string& name, const Place& p);
// Stretched over the whole parent.
GameObject* FullNode(GameObject* parent, const std::string& name);
// A rounded panel of `color` with an optional border.
Image* Panel(GameObject* parent, const std::string& name, const Place& p, glm::vec4 color,
             float radius, float border = 0, glm::vec4 borderColor = glm::vec4(1));
// A label that never takes the pointer; `outline` 0 draws none.
Text* Label(GameObject* parent, const std::string& name, const std::string& text, int fontSize,
            const Place& p, glm::vec4 color, float outline, glm::vec4 outlineColor);
// Text that shrinks to stay inside its box, down to `minSize`.
Text* ShrinkToFit(Text* t, int minSize);
// A press target on `obj` that calls `onClick`.
Button* MakeButton(GameObject* obj, std::function<void()> onClick);

}  // namespace eng::ui
