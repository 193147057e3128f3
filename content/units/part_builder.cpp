// Builders shared by the model layouts and the field scenery.
#include "content/units/part_builder.h"

#include <utility>

namespace content {

int AddPart(UnitModelDesc& desc, std::string name, RigSlot slot, int parent, glm::vec3 pivot,
            glm::vec3 euler) {
  ModelPart p;
  p.name = std::move(name);
  p.slot = slot;
  p.parent = parent;
  p.pivot = pivot;
  p.euler = euler;
  desc.parts.push_back(std::move(p));
  return static_cast<int>(desc.parts.size()) - 1;
}

glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) {
  return a + (b - a) * t;
}

}  // namespace content
