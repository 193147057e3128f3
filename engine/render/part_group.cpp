// Marks the renderers of a subtree as parts of one group, numbered in
// subtree order so a group's merged mesh keeps one part order.
#include "engine/render/part_group.h"

#include "engine/render/mesh_renderer.h"

namespace eng {

namespace {

uint32_t NextId() {
  static uint32_t next = 0;
  if (++next == 0) ++next;  // 0 means "no group"
  return next;
}

void Mark(Transform& t, uint32_t id, int& index) {
  for (auto& c : t.gameObject().components())
    if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) {
      r->partGroup = id;
      r->partIndex = index++;
    }
  for (Transform* child : t.children()) Mark(*child, id, index);
}

void Unmark(Transform& t, uint32_t id) {
  for (auto& c : t.gameObject().components())
    if (auto* r = dynamic_cast<MeshRenderer*>(c.get()); r && r->partGroup == id) r->partGroup = 0;
  for (Transform* child : t.children()) Unmark(*child, id);
}

}  // namespace

void PartGroup::Awake() {
  id_ = NextId();
  int index = 0;
  Mark(transform(), id_, index);
}

void PartGroup::OnDestroy() {
  Unmark(transform(), id_);
}

}  // namespace eng
