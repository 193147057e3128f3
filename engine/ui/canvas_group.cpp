// Combined canvas-group state up the hierarchy.
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace eng::ui {

float CanvasGroup::clampedAlpha() const {
  return std::isnan(alpha) ? 0.f : std::clamp(alpha, 0.f, 1.f);
}

GroupState EffectiveGroup(const GameObject& obj) {
  GroupState s;
  // Buttons ask every frame: where a level has a rect, its cached parts and
  // parent lookup stand in for searching the components.
  const RectTransform* rt = obj.GetComponent<RectTransform>();
  for (const Transform* t = &obj.transform(); t; t = t->parent()) {
    CanvasGroup* g;
    const RectTransform* next;
    if (rt) {
      g = rt->parts().group;
      next = rt->parentRect();
    } else {
      g = t->gameObject().GetComponent<CanvasGroup>();
      next = t->parent() ? t->parent()->gameObject().GetComponent<RectTransform>() : nullptr;
    }
    rt = next;
    if (!g || !g->enabled()) continue;
    s.alpha *= g->clampedAlpha();
    s.interactable = s.interactable && g->interactable;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    if (g->ignoreParentGroups) break;
  }
  return s;
}

}  // namespace eng::ui
