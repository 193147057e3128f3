// SlotHighlight: colours the slot highlight by what a drop there would do,
// so a player sees before letting go: green for a merge, blue for a free
// slot, grey over the unit's own slot, red where the unit would fly back.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "game/battle/battle_event.h"

namespace content {

class SlotHighlight : public eng::Component {
 public:
  BattleEvent* input = nullptr;
  eng::MaterialPtr material;  // the highlight's own material, tinted here

  static glm::vec4 Tint(DropKind kind);

  // Late in every frame, after the drag moved the highlight.
  void LateUpdate() override;

  DropKind shown() const { return shown_; }

 private:
  DropKind shown_ = DropKind::None;
};

}  // namespace content
