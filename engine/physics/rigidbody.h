// Rigidbody: marks an object as a body the physics step may move. Only
// non-kinematic bodies are pushed apart when their solid colliders overlap.
#pragma once
#include "engine/core/object.h"

namespace eng {

class Rigidbody : public Component {
 public:
  // Moved only by game code, never by the separation step.
  bool isKinematic = false;

  unsigned hooks() const override { return 0; }
};

}  // namespace eng
