// ScrollRect: a scroll view. Dragging with the pointer moves `content` inside
// `viewport` on the enabled axes; content is kept covering the viewport
// (clamped; content smaller than the viewport sits at its pivot side). After a
// drag the content glides on with inertia. The viewport clips its content.
// Content is expected to be a child of the viewport (or share its scale): drag
// deltas and bounds are measured in the viewport's units. A press on anything
// inside the scroll view that moves past the drag threshold becomes a drag.
#pragma once
#include <glm/glm.hpp>

#include "engine/app/application.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

class ScrollRect : public Component {
 public:
  Ref<RectTransform> content;
  bool horizontal = true;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  glm::vec2 velocity{0};            // canvas units per second
  Event<glm::vec2> onValueChanged;  // normalized position

  RectTransform* viewport();
  // Content owner calls this; adds the clipping mask to the viewport.
  void SetViewport(RectTransform* rt);

  // 0 = bottom (left), 1 = top (right); content not larger than the viewport reads 0 or 1.
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float v);
  float horizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float v);
  glm::vec2 normalizedPosition() {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
  }
  void StopMovement() { velocity = glm::vec2(0); }
  bool dragging() const { return dragging_; }

  // The UI system drives these from the pointer (screen pixels).
  void OnBeginDrag(glm::vec2 screenPos);
  void OnDrag(glm::vec2 screenPos);
  void OnEndDrag();
  // Late phase: inertia and clamping.
  void Tick(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Content and viewport bounds in the viewport's local units.
  bool Bounds(Rect& view, Rect& contentBounds);
  glm::vec2 ClampOffset(const Rect& view, const Rect& contentBounds, glm::vec2 delta) const;
  bool ScreenToContentParent(glm::vec2 screen, glm::vec2& out);
  void SetContentPosition(glm::vec2 pos);
  void SetNormalized(int axis, float v);
  float GetNormalized(int axis);

  Ref<RectTransform> viewport_;
  bool dragging_ = false;
  glm::vec2 dragStartPointer_{0}, dragStartContent_{0}, prevContent_{0};
  bool hasPrev_ = false;
};

}  // namespace eng::ui
