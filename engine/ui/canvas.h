// Canvas and CanvasScaler: the root of a tree of UI elements.
//
// A root screen canvas (ScreenSpaceOverlay) covers the whole screen: its
// RectTransform is sized to screen / scaleFactor canvas units and its
// Transform is placed so world coordinates are screen pixels. A world-space
// canvas is placed by its own Transform (one canvas unit = its scale in world
// units) and sized by its sizeDelta. Root canvases draw in sortingOrder
// (higher on top; equal orders in creation order); a Canvas nested inside
// another is a plain element of its parent's tree.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

class CanvasScaler;

class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

  Canvas();
  ~Canvas() override;

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // Screen pixels per canvas unit (screen canvases; 1 for world space).
  float scaleFactor() const;
  CanvasScaler* scaler() const;
  RectTransform* rectTransform() const;
  // Canvas size in canvas units.
  glm::vec2 size() const;
  // The screen in canvas units (what a root screen canvas is sized to).
  glm::vec2 screenUnits() const;
  // The UI system calls this before layout and queries: sizes and places a root screen canvas.
  void Place();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Saved {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
  };
  // The Canvas on each ancestor (if any), nearest first, as last found;
  // kept while the ancestors and the set of canvases stay the same.
  const std::vector<Canvas*>& AncestorCanvases() const;

  RectTransform* rt_ = nullptr;
  Saved saved_;
  mutable uint64_t ancestorsGen_ = 0;
  mutable std::vector<const Transform*> ancestorChain_;
  mutable std::vector<Canvas*> ancestorCanvases_;
  mutable size_t scalerSeen_ = 0;  // components when scaler_ was looked up
  mutable CanvasScaler* scaler_ = nullptr;
};

// Scales a screen canvas with the screen size against a reference resolution.
// MatchWidthOrHeight blends width and height matching in log space (0 =
// width, 1 = height). Expand picks the blend by aspect: width on screens
// taller than the reference, height on wider ones, so the whole reference
// rectangle is always on screen. Shrink does the opposite (the reference
// rectangle always covers the screen).
class CanvasScaler : public Component {
 public:
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  glm::vec2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(glm::vec2 r);
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m);
  ScreenMatchMode screenMatchMode() const { return mode_; }
  void SetScreenMatchMode(ScreenMatchMode m) { mode_ = m; }
  // Scale for a screen of w x h pixels.
  float ScaleFor(float w, float h) const;

 private:
  glm::vec2 referenceResolution_{1080.f, 1920.f};
  float match_ = 0;
  ScreenMatchMode mode_ = ScreenMatchMode::MatchWidthOrHeight;
  // Last answer of ScaleFor: layout asks for the same screen all the time.
  mutable glm::vec2 lastScreen_{-1}, lastReference_{-1};
  mutable float lastMatch_ = -1, lastScale_ = 1;
  mutable ScreenMatchMode lastMode_ = ScreenMatchMode::MatchWidthOrHeight;
};

}  // namespace eng::ui
