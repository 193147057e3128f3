// UnitRig: rest poses and posing of a unit model's parts.
#include "content/units/unit_rig.h"

namespace content {

void UnitRig::SetRoot(eng::Transform* root) {
  root_ = root;
}

void UnitRig::SetPart(RigSlot slot, eng::Transform* part) {
  // Count is the size of `parts_`, so as an index it would lie past the end.
  if (slot == RigSlot::Deco || slot == RigSlot::Count || !part) return;
  Part& p = parts_[static_cast<int>(slot)];
  if (p.t) return;  // the first part of a slot is the posed one
  p.t = part;
  p.pos = part->localPosition();
  p.rot = part->localRotation();
}

void UnitRig::ResetPose() {
  if (root_) {
    root_->SetLocalPosition(glm::vec3(0));
    root_->SetLocalRotation(glm::quat(1, 0, 0, 0));
    root_->SetLocalScale(glm::vec3(1));
  }
  // Only position and rotation come back; a part's scale is neither stored nor reset.
  for (Part& p : parts_)
    if (p.t) {
      p.t->SetLocalPosition(p.pos);
      p.t->SetLocalRotation(p.rot);
    }
}

// Works from the stored rest pose, not the current one, so repeated calls don't add up and a clip
// can pass absolute values each frame.
void UnitRig::Pose(RigSlot slot, glm::vec3 offset, glm::vec3 euler) {
  if (slot == RigSlot::Deco || slot == RigSlot::Count) return;
  Part& p = parts_[static_cast<int>(slot)];
  if (!p.t) return;
  p.t->SetLocalPosition(p.pos + offset);
  p.t->SetLocalRotation(p.rot * eng::Euler(euler));
}

// The root's rest pose is the identity, so the values are set directly.
void UnitRig::PoseRoot(glm::vec3 offset, glm::vec3 euler, glm::vec3 scale) {
  if (!root_) return;
  root_->SetLocalPosition(offset);
  root_->SetLocalRotation(eng::Euler(euler));
  root_->SetLocalScale(scale);
}

}  // namespace content
