// Alignment helpers for Text layout.
#include "engine/ui/text.h"

namespace eng::ui {

float HorizontalFactor(TextAnchor a) {
  int col = static_cast<int>(a) % 3;
  return col * 0.5f;
}

float VerticalFactor(TextAnchor a) {
  int row = static_cast<int>(a) / 3;
  return 1.f - row * 0.5f;
}

}  // namespace eng::ui
