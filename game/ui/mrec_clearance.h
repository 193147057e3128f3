// MRecClearance: keeps a popup's panel clear of the medium-rectangle ad. A
// shown ad view takes the touches in its rectangle, so while it is up the
// panel takes its compact layout (if it has one), moves up by the overlap,
// and shrinks only when moving would push it past the top of the safe area.
// It returns to its place and layout when the ad goes.
//
// Sits on the panel, a child of the popup root: the root's open and close
// tweens scale and move the root, so the panel's place is worked out for the
// root at rest and the tweens act on top of it.
#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/object.h"

class MRecClearance : public eng::Component {
 public:
  // Panel units its children stand out over its top edge (ribbons, close
  // buttons) and under its lower edge.
  float topOverhang = 0;
  float bottomOverhang = 0;
  // Lays the panel out tighter (true) while the ad is up, or back (false).
  std::function<void(bool compact)> setCompact;

  void Awake() override;
  void LateUpdate() override;
  // The panel's content changed: lay it out again for the ad's state now.
  void Relayout() {
    if (setCompact) setCompact(compact_);
  }

  // Gap kept to the ad and to the top of the safe area, in canvas units.
  static constexpr float kGap = 16;
  // The panel never shrinks below this share of its size.
  static constexpr float kMinScale = 0.4f;

 private:
  void Apply(glm::vec2 offset, float scale);

  glm::vec2 basePosition_{0};
  glm::vec3 baseScale_{1};
  glm::vec2 offset_{0};
  float scale_ = 1;
  bool compact_ = false;
};
