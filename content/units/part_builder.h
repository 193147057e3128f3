// Small builders for model layouts: one rig part and a colour blend (the
// primitives come from the engine's Shape()). Shared by the unit models and the field scenery.
#pragma once
#include <string>

#include "content/units/model_desc.h"

namespace content {

// Layout builders place their primitives with the engine's Shape().
using eng::Shape;

// Called by unit layout builders: appends a part under `parent` (-1 = rig
// root) and returns its index.
int AddPart(UnitModelDesc& desc, std::string name, RigSlot slot, int parent, glm::vec3 pivot,
            glm::vec3 euler = glm::vec3(0));

// Called by layout builders: `a` moved towards `b` by `t` (0..1).
glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t);

}  // namespace content
