// The UI module's per-engine state: registries of canvases, buttons, scroll
// views and animations, the pointer state, and the two phase hooks:
//   Input phase (after the pointer is applied): layout, then while the
//     pointer is down, going up or held a hit test for presses, clicks and
//     scroll drags (with no finger on the screen nothing needs it, and
//     pointer-over-UI is worked out if someone asks).
//   Late phase: animations, scroll inertia and clamping, layout with
//     dimension-change events, button tints.
// Registered lazily when the first canvas, button, scroll view or animation
// is enabled.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/simple_animation.h"

namespace eng::ui {

class Button;
class Canvas;

struct UiSettings {
  float dragThresholdPixels = 10;  // raised to 0.05 inch on dense screens
};

class UiSystem : public Service {
 public:
  ~UiSystem() override;
  // The current engine's UI state, with its phase hooks registered.
  static UiSystem& Get();

  void Register(Canvas* c) { Add(canvases_, c); }
  void Unregister(Canvas* c) { Remove(canvases_, c); }
  void Register(Button* b) { Add(buttons_, b); }
  void Unregister(Button* b) { Remove(buttons_, b); }
  void Register(ScrollRect* s) { Add(scrolls_, s); }
  void Unregister(ScrollRect* s) { Remove(scrolls_, s); }
  void Register(SimpleAnimation* a) { Add(anims_, a); }
  void Unregister(SimpleAnimation* a) { Remove(anims_, a); }
  const std::vector<Canvas*>& canvases() const { return canvases_; }

  // Places every root canvas and lays out the subtrees marked since the last
  // pass (RectTransform::MarkLayoutDirty); with raiseEvents, raises
  // dimensionsChanged where a size changed. Unmarked, it costs a look at
  // each root canvas, so drawing and queries call it freely.
  void LayoutAll(bool raiseEvents);
  // IsPointerOverUI: decided in the Input phase while the pointer is in use,
  // else hit-tested on the first question of the frame.
  bool pointerOverUI();
  float dragThreshold() const;
  UiSettings settings;

  // The phase hooks (public so tests can drive a frame without the engine's loop).
  void InputPhase();
  void LatePhase();

  // Draw-list building reuses this for the sorted canvases, allocation-free.
  std::vector<Canvas*>& sortedScratch() { return sorted_; }

 private:
  // Lays out once per input phase, when a hit test first needs it.
  void LayoutForHits();
  bool laidOutForHits_ = false;
  template <class T>
  static void Add(std::vector<T*>& v, T* p) {
    for (T* q : v)
      if (q == p) return;
    v.push_back(p);
  }
  template <class T>
  static void Remove(std::vector<T*>& v, T* p) {
    std::erase(v, p);
  }
  void EnsureHooks();
  void ResetPress();
  // The size-change check of LayoutAll over a laid-out subtree of size `size`.
  void NoteSizes(RectTransform* rt, glm::vec2 size);
  void NoteSizesSlow(GameObject& obj);
  void LayoutMarked(RectTransform* rt, const RectTransform* p, glm::vec2 parentSize, uint8_t bits);
  void NoteSize(RectTransform* rt, glm::vec2 size);

  std::vector<Canvas*> canvases_;
  std::vector<Button*> buttons_;
  std::vector<ScrollRect*> scrolls_;
  std::vector<SimpleAnimation*> anims_;
  int inputHook_ = 0, lateHook_ = 0;
  bool hooked_ = false;

  // Pointer state of the current press.
  bool pressActive_ = false;
  bool dragging_ = false;
  glm::vec2 pressPos_{0};
  Ref<Button> pressButton_;
  Ref<ScrollRect> pressScroll_;
  bool overUI_ = false;
  bool overUIKnown_ = false;  // overUI_ holds for this frame
  // Reused every frame to keep the frame free of allocations once warm.
  std::vector<DrawItem> scratch_;
  std::vector<Canvas*> sorted_;
  std::vector<Canvas*> layoutCanvases_;
  std::vector<RectTransform*> rects_, changed_;
  std::vector<Ref<SimpleAnimation>> lateAnims_;
  std::vector<Ref<ScrollRect>> lateScrolls_;
};

}  // namespace eng::ui
