// BlobShadow: a soft dark disc on the ground under the object, the cheap
// shadow of low-poly mobile scenes. Follows the object's x/z; hidden when the
// object's MeshRenderer has castShadow off.
#pragma once
#include "engine/core/object.h"

namespace eng {

class BlobShadow : public Component {
 public:
  float radius = 0.5f;       // world units at scale 1 (scaled by the object's x scale)
  float opacity = 0.45f;     // darkness at the centre
  float groundHeight = 0.f;  // world y of the ground the disc lies on

  // The renderer calls this: false when the owner's renderer casts no shadow.
  bool visible() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
