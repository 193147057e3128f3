// Text: a label drawn with the game font. Best fit is never applied: the
// text keeps its fontSize and may overflow its rect.
#pragma once
#include <string>

#include "engine/ui/graphic.h"

namespace eng::ui {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Horizontal part of an alignment: 0 left, 0.5 centre, 1 right.
float HorizontalFactor(TextAnchor a);
// Vertical part of an alignment: 0 bottom, 0.5 middle, 1 top.
float VerticalFactor(TextAnchor a);

class Text : public Graphic {
 public:
  Text() { color = {0.196f, 0.196f, 0.196f, 1.f}; }

  std::string text;
  int fontSize = 40;  // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = true;
  glm::vec4 outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;  // canvas units; 0 = no outline
  static constexpr bool resizeTextForBestFit = false;
};

}  // namespace eng::ui
