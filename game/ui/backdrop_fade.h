// BackdropFade: keeps a popup's dark backdrop full-screen and in place while
// its popup scales in and out, fading it with the scale instead. Put on the
// backdrop, a direct child of the popup root that the HUD scales.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace eng::ui {
class Image;
}

namespace content {

class BackdropFade : public eng::Component {
 public:
  eng::ui::Image* image = nullptr;
  float alpha = 0.6f;  // the backdrop's darkness once the popup is open

  ~BackdropFade() override;
  void OnEnable() override;
  void OnDisable() override;
  // Late in every frame, after the tweens have scaled the popup.
  void LateUpdate() override;

  // True while any popup's backdrop is up: what draws over the HUD on its
  // own (the audio partner's icon) stands aside meanwhile.
  static bool AnyShown() { return shown_ > 0; }

 private:
  static inline int shown_ = 0;
  bool counted_ = false;
  float applied_ = -1;
  glm::vec2 appliedAt_{0};
};

// Called by popup builders on their "dim" image.
void FadeBackdropWithPopup(eng::ui::Image* dim);

}  // namespace content
