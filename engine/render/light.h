// Light: the scene's directional light (shines along its transform's
// forward) with the ambient term. The first enabled light is used; without
// one the renderer uses a default light from above.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace eng {

class Light : public Component {
 public:
  enum class Type { Directional };
  Type type = Type::Directional;
  glm::vec3 color{1.f, 0.97f, 0.92f};
  float intensity = 1.f;
  glm::vec3 ambientColor{0.42f, 0.45f, 0.52f};

  glm::vec3 direction() const { return transform().forward(); }
  // The renderer calls this each frame: the first enabled light, or nullptr.
  static Light* main();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
