// Rigidbody: marks an object as a body the physics step may move. Only
// non-kinematic bodies are pushed apart when their solid colliders overlap.
#pragma once
#include <cstdint>

#include "engine/core/object.h"

namespace eng {

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // Moved only by game code, never by the separation step.
  bool isKinematic = false;

  void OnEnable() final;
  void OnDisable() final;

  // Changes whenever a body is made, destroyed, enabled or disabled (also by
  // its object's active state), so colliders may keep their body lookup.
  static uint64_t generation();
};

}  // namespace eng
