// Highlight tint of the slot under a dragged unit.
#include "game/battle/slot_highlight.h"

namespace content {

glm::vec4 SlotHighlight::Tint(DropKind kind) {
  switch (kind) {
    case DropKind::Merge: return {0.35f, 1.f, 0.35f, 0.9f};
    case DropKind::Free: return {0.45f, 0.8f, 1.f, 0.85f};
    case DropKind::Refused: return {1.f, 0.22f, 0.18f, 0.85f};
    case DropKind::Own: return {0.85f, 0.85f, 0.85f, 0.6f};
    case DropKind::None: break;
  }
  return {1, 1, 1, 0.8f};
}

void SlotHighlight::LateUpdate() {
  if (!input || !material) return;
  const glm::vec3 p = transform().position();
  DropKind kind = DropKind::None;
  if (p.y < 100.f) kind = input->ClassifyDrop(input->GetAllyPos(p));  // hidden far away otherwise
  if (kind == shown_) return;
  shown_ = kind;
  material->color = Tint(kind);
}

}  // namespace content
