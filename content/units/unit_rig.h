// UnitRig: the posable parts of a unit model with their rest poses. Sits on
// the model object beside the Animator; the procedural clips pose through it.
#pragma once
#include <array>

#include "content/units/model_desc.h"
#include "engine/core/object.h"

namespace content {

class UnitRig : public eng::Component {
 public:
  // The model builder calls this for the posed root and each part it creates.
  void SetRoot(eng::Transform* root);
  void SetPart(RigSlot slot, eng::Transform* part);

  eng::Transform* root() const { return root_; }
  eng::Transform* part(RigSlot slot) const { return parts_[static_cast<int>(slot)].t; }

  // Clips: every part back to its rest pose, the root to the origin.
  void ResetPose();
  // Clips: a part at its rest pose moved by `offset` and turned by `euler`
  // degrees (applied after the rest rotation). Missing parts are skipped.
  void Pose(RigSlot slot, glm::vec3 offset, glm::vec3 euler);
  void PoseRoot(glm::vec3 offset, glm::vec3 euler, glm::vec3 scale = glm::vec3(1));

 private:
  struct Part {
    eng::Transform* t = nullptr;
    glm::vec3 pos{0};
    glm::quat rot{1, 0, 0, 0};
  };
  eng::Transform* root_ = nullptr;
  std::array<Part, static_cast<int>(RigSlot::Count)> parts_{};
};

}  // namespace content
