// AudioIconSlot: the HUD's room for the audio partner's icon. The partner
// draws its icon where the game says; this keeps it in the HUD's free corner
// between the coin pill and the gift button, clear of the field and the
// buttons at every screen shape and safe area. The partner draws over the
// whole game, so while a popup is open the icon is hidden, not drawn on the
// popup's panel.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/object.h"

class AudioIconSlot : public eng::Component {
 public:
  void LateUpdate() override;

 private:
  glm::ivec3 placed_{-1};  // x, y, size in density units, as last told
  int visible_ = -1;       // as last told: -1 not yet, 0 hidden, 1 shown
};
