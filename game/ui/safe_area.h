// SafeArea: keeps an interface panel clear of screen cut-outs and rounded
// corners. A fitted panel (its parent spans the screen) is anchored to the
// screen's safe area; scrolling content instead moves its children down once
// by the height of the strip above the safe area.
#pragma once
#include "engine/app/application.h"
#include "engine/core/object.h"

namespace eng::ui {
class Canvas;
class RectTransform;
}  // namespace eng::ui

class SafeArea : public eng::Component {
 public:
  eng::ui::RectTransform* safeAreaRect = nullptr;
  eng::ui::Canvas* canvas = nullptr;
  bool isScrollingContent = false;
  bool isUpdatedScrolling = false;
  eng::Rect lastSafeArea{0, 0, 0, 0};

  void Awake() override;
  void OnDestroy() override;

  // Dimension-change handler: applies the safe area when it changed.
  void OnRectTransformDimensionsChange();
  void UpdateSizeToSafeArea(eng::Rect safeArea);
  static eng::Rect GetSafeArea();
  // Height of the strip above the safe area, in reference units of the
  // canvas scaler enclosing `source` (screen pixels without a scaler).
  static float GetTopDistance(eng::GameObject* source);

 private:
  int dimensionsSubscription_ = 0;
};
