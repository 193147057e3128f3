// Material: how a renderer shades its mesh. Shared through shared_ptr, so a
// unit swaps between its `normal`, `outline` and hit-flash looks by assigning
// another pointer to its renderer.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace eng {

struct Material {
  std::string name;
  glm::vec4 color{1.f};  // multiplies the vertex colours; alpha < 1 blends
  // Flash: the lit colour is mixed towards emissionColor by `emission` (0..1).
  glm::vec3 emissionColor{1.f};
  float emission = 0.f;
  // Outline look: the body drawn again slightly inflated, back faces only,
  // in outlineColor.
  bool outline = false;
  glm::vec4 outlineColor{1.f, 0.9f, 0.2f, 1.f};
  float outlineWidth = 0.04f;  // world units
  bool unlit = false;          // no light: vertex colour x color

  // Content calls this to make a material of one colour.
  static std::shared_ptr<Material> Create(std::string name,
                                          const glm::vec4& color = glm::vec4(1.f)) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    return m;
  }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace eng
