// Draw list: every Graphic of the screen (or world-space) canvases in drawing
// order, with its placement, final colour and clipping. The pointer hit test
// walks the same list backwards, so what is drawn on top is hit first.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/app/application.h"

namespace eng::ui {

class Canvas;
class Graphic;

struct DrawItem {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;   // the root canvas
  glm::mat4 localToWorld{1};  // screen canvases: world = screen pixels
  Rect rect;                  // the graphic's rect in its local units
  glm::vec4 color{1};         // drawColor with alpha times the group alpha
  float groupAlpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;
  bool clipped = false;
  Rect clip;  // screen pixels (screen canvases only)
};

enum class CanvasSet { Screen, World };

// Root canvases of the set that are active and enabled, in drawing order.
std::vector<Canvas*> SortedCanvases(CanvasSet set);
// The same into `out` (cleared first), for callers that run every frame.
void SortedCanvases(CanvasSet set, std::vector<Canvas*>& out);
// Appends the draw items of one root canvas in drawing order (later siblings
// on top), after laying out what changed (UiSystem::LayoutAll).
void AppendDrawList(Canvas* canvas, std::vector<DrawItem>& out);
// The same over the layout as it stands, for callers that just laid it out.
void AppendLaidOutDrawList(Canvas* canvas, std::vector<DrawItem>& out);
// Clears `out` and fills it with every canvas of the set, bottom first,
// after laying out what changed.
void BuildDrawList(CanvasSet set, std::vector<DrawItem>& out);
// BuildDrawList over the layout as it stands.
void BuildLaidOutDrawList(CanvasSet set, std::vector<DrawItem>& out);

}  // namespace eng::ui
