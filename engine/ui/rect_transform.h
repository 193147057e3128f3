// RectTransform: the layout rectangle of a UI element, resolved through the
// hierarchy of RectTransforms up to its canvas.
//
// The element's Transform carries the result: localPosition.xy is the anchor
// reference point plus anchoredPosition, so tweens, scale and rotation on the
// Transform just work, and moving the Transform directly (a tween, a
// SetParent that keeps the world position) changes anchoredPosition the same
// way. On a screen canvas, world coordinates are screen pixels (origin
// bottom-left, y up); canvas units are pixels divided by the canvas scale.
#pragma once
#include <glm/glm.hpp>
#include <limits>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace eng::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask2D;

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  // The RectTransform of `obj`, added with default values when missing.
  static RectTransform* Of(GameObject* obj);

  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  glm::vec2 anchoredPosition();
  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 v);
  void SetSizeDelta(glm::vec2 v);
  void SetAnchoredPosition(glm::vec2 v);
  // Makes the rect `size` units long on `axis` whatever the anchors are.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to the parent's edges with the given insets (left, bottom, right, top).
  void Stretch(glm::vec4 insets = glm::vec4(0));

  // Resolved size in own local units (parent-relative, before own scale).
  glm::vec2 size() const;
  // Own rectangle in local units: x, y = bottom-left corner relative to the pivot.
  Rect rect() const;
  // World corners after syncing the chain: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(glm::vec3 out[4]);
  // Brings this element's Transform and those of its ancestors up to date.
  void SyncChain();
  // Syncs this element and every RectTransform below it (after size-changing edits).
  void SyncSubtree();

  RectTransform* parentRect() const;
  // Nearest enclosing Canvas (own object first); nullptr when not under one.
  Canvas* canvas() const;

  // For the UI module's walks (layout, drawing, groups), which run every
  // frame and so keep away from component searches.
  // size() given the parent rect's size (walks top-down know it already).
  glm::vec2 SizeWithin(glm::vec2 parentSize) const;
  // The RectTransform of each child, in child order (nullptr for a child
  // without one); kept until the children or the set of rects change.
  const std::vector<RectTransform*>& childRects() const;
  // The UI components on this object (the first of each kind, every Graphic
  // in order); kept until a component is added.
  struct Parts {
    size_t components = std::numeric_limits<size_t>::max();
    CanvasGroup* group = nullptr;
    RectMask2D* mask = nullptr;
    bool otherRects = false;  // a second RectTransform on the object
    std::vector<Graphic*> graphics;
  };
  const Parts& parts() const;

  // Raised by the UI system's layout pass when the resolved size changed.
  Event<> dimensionsChanged;

  // Marks this element's subtree for the next layout pass, which visits only
  // marked subtrees. The setters, a new parent, activation and a new canvas
  // size mark; moving the Transform needs no layout.
  void MarkLayoutDirty();

  void OnEnable() override { MarkLayoutDirty(); }
  void OnTransformParentChanged() override { MarkLayoutDirty(); }

  RectTransform();
  ~RectTransform() override;

 private:
  friend class Canvas;
  friend class UiSystem;
  glm::vec2 AnchorReference(const RectTransform* p, glm::vec2 parentSize) const;
  void Sync();
  // Sync with the parent rect `p` (== parentRect()) of size `parentSize`.
  void SyncUnder(const RectTransform* p, glm::vec2 parentSize);
  void SyncTree(const RectTransform* p, glm::vec2 parentSize);
  void WriteLocal(glm::vec2 local);

  // Layout marks: kSync for the Transform sync, kNote for the size-change
  // check; the input phase's pass syncs, the late phase's also notes.
  enum : uint8_t { kSync = 1, kNote = 2, kAllDirty = kSync | kNote };
  uint8_t dirty_ = kAllDirty;  // this subtree as a whole
  uint8_t childDirty_ = 0;     // somewhere below
  void Mark(uint8_t bits);

  glm::vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f}, sizeDelta_{100.f};
  // anchoredPosition == localPosition.xy - lastRef_ while the parent is lastParent_.
  glm::vec2 lastRef_{0}, lastLocal_{0};
  Transform* lastParent_ = nullptr;
  bool synced_ = false;
  Canvas* drivingCanvas_ = nullptr;  // a root screen canvas sizes and places this rect
  glm::vec2 lastSize_{-1};           // for dimensionsChanged
  mutable uint64_t parentGen_ = 0;
  mutable Transform* parentSeen_ = nullptr;
  mutable RectTransform* parentCache_ = nullptr;
  mutable uint64_t childGen_ = 0;
  mutable std::vector<Transform*> childSeen_;
  mutable std::vector<RectTransform*> childRects_;
  // canvas(): the transforms from this one up to the canvas found (or the root).
  mutable uint64_t canvasGen_ = 0;
  mutable std::vector<const Transform*> canvasChain_;
  mutable Canvas* canvas_ = nullptr;
  mutable Parts parts_;
};

// Content code calls this to make a UI object: a GameObject with a RectTransform.
GameObject* CreateUIObject(std::string name, Transform* parent = nullptr);
inline RectTransform* RectOf(GameObject* obj) {
  return RectTransform::Of(obj);
}

}  // namespace eng::ui
