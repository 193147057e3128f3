// CanvasGroup: opacity and input switches for a whole subtree. Alphas of
// nested groups multiply; a group with blocksRaycasts off lets the pointer
// pass through its graphics; interactable off disables its buttons and scroll
// views (their graphics still block the pointer).
#pragma once
#include "engine/core/object.h"

namespace eng::ui {

class CanvasGroup : public Component {
 public:
  float alpha = 1;  // read clamped to 0..1 (NaN as 0)
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  float clampedAlpha() const;
};

struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
// Combined effect of the enabled groups on `obj` and its ancestors.
GroupState EffectiveGroup(const GameObject& obj);

}  // namespace eng::ui
