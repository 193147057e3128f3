// Per-engine pointer state behind eng::Input: the queue of fed events and
// the state readers see during one frame. Internal to the input module.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace eng {

struct InputState : Service {
  using Kind = FedPointer::Kind;
  using Fed = FedPointer;

  std::vector<Fed> queue;  // fed since the last Input phase, oldest first
  glm::vec2 position{0.f};
  bool held = false;
  bool down = false;  // went down this frame
  bool up = false;    // went up this frame
  // What the game sees: a press only when it began while nothing captured
  // the pointer.
  bool gameHeld = false, gameDown = false, gameUp = false;
  std::vector<const void*> captors;
  int systemId = 0;

  InputState() { queue.reserve(64); }

  // The Input phase: applies queued events, at most one press change.
  void Apply();

  // The current engine's state, hooking the Input phase on first use.
  static InputState& Get();
};

}  // namespace eng
