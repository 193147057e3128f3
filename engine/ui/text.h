// Text: a label drawn with the game font. With best fit on, the text
// shrinks in whole sizes from fontSize down to resizeTextMinSize until it
// fits its rect (outline included); a line still too wide at the least size
// is cut and ends in an ellipsis, so nothing is drawn past the rect's sides.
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
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;  // canvas units; best fit never goes below it
};

}  // namespace eng::ui
