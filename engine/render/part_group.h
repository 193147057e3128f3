// PartGroup: the mesh renderers under this object are rigid parts of one
// body (a unit's limbs and head). The renderer merges their meshes once and
// draws each material of the group in one call, every part placed by its own
// matrix; bodies with the same parts share one call. Add it once the parts
// exist; renderers added under it later draw on their own.
#pragma once
#include <cstdint>

#include "engine/core/object.h"

namespace eng {

class PartGroup : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;
  uint32_t id() const { return id_; }

 private:
  uint32_t id_ = 0;
};

}  // namespace eng
