// Building and looking up animation state machines.
#include "engine/anim/animator_controller.h"

#include <algorithm>

#include "engine/core/log.h"

namespace eng {

// Fills controllers with layers and states and resolves which state a layer starts in. Layers and
// states are addressed by vector index, with -1 for none. A default state is kept as a name and
// matched only when looked up, so it can be named before the state is added. Content adds a layer
// first, then passes the returned index along with its states.
int AnimatorLayer::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorLayer::DefaultIndex() const {
  if (states.empty()) return -1;
  if (defaultState.empty()) return 0;
  int i = FindState(defaultState);
  if (i < 0) {
    LogWarning("anim", "animator layer '{}': default state '{}' not found, using '{}'", name,
               defaultState, states[0].name);
    return 0;
  }
  return i;
}

int AnimatorController::AddLayer(std::string layerName) {
  layers.push_back({std::move(layerName), {}, {}});
  return static_cast<int>(layers.size()) - 1;
}

AnimatorState& AnimatorController::AddState(int layer, AnimatorState state) {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) {
    LogError("anim", "animator controller '{}': no layer {} for state '{}', using a new layer",
             name, layer, state.name);
    layer = AddLayer("Base Layer");
  }
  // Written as a negated test so that NaN is caught along with negative lengths.
  if (!(state.length >= 0)) {
    LogWarning("anim", "animator state '{}': length {} is not valid, using 0", state.name,
               state.length);
    state.length = 0;
  }
  // Stable, so events that share a time keep the order content listed them in.
  std::stable_sort(state.events.begin(), state.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) {
                     return a.normalizedTime < b.normalizedTime;
                   });
  auto& states = layers[layer].states;
  states.push_back(std::move(state));
  // Refers into the layer's vector, so adding another state to this layer may invalidate it.
  return states.back();
}

void AnimatorController::SetDefaultState(int layer, std::string stateName) {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) {
    LogError("anim", "animator controller '{}': no layer {} for default state '{}'", name, layer,
             stateName);
    return;
  }
  layers[layer].defaultState = std::move(stateName);
}

}  // namespace eng
