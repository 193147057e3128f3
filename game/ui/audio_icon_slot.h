// AudioIconSlot: the HUD's room for the audio partner's icon. The partner
// draws its icon where the game says; this keeps it in the HUD's free corner
// between the coin pill and the gift button, clear of the field, the buttons
// and the popups' panels, at every screen shape and safe area.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/object.h"

class AudioIconSlot : public eng::Component {
 public:
  void LateUpdate() override;

 private:
  glm::ivec3 placed_{-1};  // x, y, size in density units, as last told
};
