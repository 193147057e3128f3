// Sprite: a value saying what an Image draws. The renderer draws every shape
// procedurally, so a sprite is a description, not pixels:
//   Rect        a plain rectangle of the image colour
//   RoundedRect a rectangle with corners of `cornerRadius` canvas units
//   Circle      an ellipse filling the rect (a circle for a square rect)
//   Icon        a named procedural icon registered by content
//               (engine/ui/icon_shape.h), tinted by the image colour;
//               unknown names draw as a Rect
//   Texture     a texture made by the renderer (`textureId`, e.g. a rendered
//               portrait), sampled over `uv` (x, y, width, height in 0..1)
// Any shape may have a border of `borderWidth` canvas units in `borderColor`.
#pragma once
#include <glm/glm.hpp>
#include <string>

namespace eng::ui {

struct Sprite {
  enum class Shape { Rect, RoundedRect, Circle, Icon, Texture };

  std::string name;
  Shape shape = Shape::Rect;
  float cornerRadius = 0;
  std::string icon;
  unsigned textureId = 0;
  glm::vec4 uv{0, 0, 1, 1};
  float borderWidth = 0;
  glm::vec4 borderColor{0, 0, 0, 1};
  // Natural size, used for preserveAspect; zero = no natural aspect.
  glm::vec2 size{0};

  static Sprite MakeRect(std::string name = "rect") {
    Sprite s;
    s.name = std::move(name);
    return s;
  }
  static Sprite MakeRoundedRect(float radius, std::string name = "rounded") {
    Sprite s;
    s.name = std::move(name);
    s.shape = Shape::RoundedRect;
    s.cornerRadius = radius;
    return s;
  }
  static Sprite MakeCircle(std::string name = "circle") {
    Sprite s;
    s.name = std::move(name);
    s.shape = Shape::Circle;
    s.size = {1, 1};
    return s;
  }
  static Sprite MakeIcon(std::string icon) {
    Sprite s;
    s.name = icon;
    s.shape = Shape::Icon;
    s.icon = std::move(icon);
    s.size = {1, 1};
    return s;
  }
  static Sprite MakeTexture(unsigned textureId, glm::vec2 size, std::string name = "texture") {
    Sprite s;
    s.name = std::move(name);
    s.shape = Shape::Texture;
    s.textureId = textureId;
    s.size = size;
    return s;
  }
  Sprite& WithBorder(float width, glm::vec4 color) {
    borderWidth = width;
    borderColor = color;
    return *this;
  }
  bool operator==(const Sprite&) const = default;
};

}  // namespace eng::ui
