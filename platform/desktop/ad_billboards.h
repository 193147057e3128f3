// The in-game ad partner's billboards on the play field: two boards beside
// the far end of the arena, behind the enemy formation, that carry the
// partner's test creative while it has fill. Both boards are one mesh, so
// they cost one draw.
#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/shape_mesh.h"

namespace platform {

class AdBillboards : public eng::Component {
 public:
  // The play scene calls this once while building.
  static AdBillboards* Build();

  void LateUpdate() override;

  // The boards' shapes for these labels, in field coordinates.
  static std::vector<eng::ModelShape> Shapes(const std::vector<std::string>& labels);

 private:
  eng::GameObject* boards_ = nullptr;
  std::vector<std::string> shown_;
};

}  // namespace platform
