// Rigidbody bookkeeping: the generation that tells colliders their cached
// body lookup is still right.
#include "engine/physics/rigidbody.h"

namespace eng {

namespace {
uint64_t g_bodyGeneration = 1;
}  // namespace

Rigidbody::Rigidbody() {
  ++g_bodyGeneration;
}
Rigidbody::~Rigidbody() {
  ++g_bodyGeneration;
}
void Rigidbody::OnEnable() {
  ++g_bodyGeneration;
}
void Rigidbody::OnDisable() {
  ++g_bodyGeneration;
}
uint64_t Rigidbody::generation() {
  return g_bodyGeneration;
}

}  // namespace eng
