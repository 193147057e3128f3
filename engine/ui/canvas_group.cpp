// Combined canvas-group state up the hierarchy.
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

float CanvasGroup::clampedAlpha() const {
  return std::isnan(alpha) ? 0.f : std::clamp(alpha, 0.f, 1.f);
}

GroupState EffectiveGroup(const GameObject& obj) {
  GroupState s;
  for (const Transform* t = &obj.transform(); t; t = t->parent()) {
    auto* g = t->gameObject().GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    s.alpha *= g->clampedAlpha();
    s.interactable = s.interactable && g->interactable;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    if (g->ignoreParentGroups) break;
  }
  return s;
}

}  // namespace eng::ui
