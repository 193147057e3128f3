// Internal to the UI module: the pointer hit test and handler lookup.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

class ScrollRect;

// Top-most pointer-taking graphic of the screen canvases at `pos` (pixels).
Graphic* HitTest(glm::vec2 pos, std::vector<DrawItem>& scratch);
// The same without placing and syncing the canvases first: for the UI
// system right after its layout pass, and for questions later in that frame.
Graphic* HitTestLaidOut(glm::vec2 pos, std::vector<DrawItem>& scratch);
// True when `item` takes the pointer at `pos`.
bool ItemHit(const DrawItem& item, glm::vec2 pos);

// The nearest enabled component of type T on the hit object or its ancestors,
// as the pointer's click or drag goes to the first handler up the hierarchy.
template <class T>
T* HandlerOf(Graphic* hit) {
  if (!hit) return nullptr;
  for (Transform* t = &hit->transform(); t; t = t->parent())
    if (auto* h = t->gameObject().GetComponent<T>(); h && h->isActiveAndEnabled()) return h;
  return nullptr;
}

// A scroll view that may take a drag: enabled, in interactable groups, with content.
bool ScrollAccepts(ScrollRect* s);

}  // namespace eng::ui
