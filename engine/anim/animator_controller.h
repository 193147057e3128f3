// Animation state machine description, built in code by content and shared
// by every Animator that plays it: layers of named states, each with a clip
// length, looping, timed events and a pose callback.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;

// Calls `functionName` on the animator's object when the clip passes
// normalizedTime (0 = start, 1 = end).
struct AnimationEvent {
  float normalizedTime = 0;
  std::string functionName;
};

// Poses the animated object for a time within the clip (0..1). A function of
// that time alone: an animator of one layer does not pose a state again at
// the time it last posed it (a finished clip holding its end).
using PoseFn = std::function<void(GameObject& root, float normalizedTime)>;

struct AnimatorState {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::vector<AnimationEvent> events;  // ordered by normalizedTime
  PoseFn pose;
};

struct AnimatorLayer {
  std::string name;
  std::vector<AnimatorState> states;
  std::string defaultState;  // empty: the first state

  // Index of the state named `name`, or -1.
  int FindState(std::string_view name) const;
  // Index of the state an animator starts in, or -1 for a layer without states.
  int DefaultIndex() const;
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorLayer> layers;

  // Content, while building: adds a layer and returns its index.
  int AddLayer(std::string layerName);
  // Content, while building: adds a state (its events sorted by time) to a
  // layer; the first state added is the default unless SetDefaultState says
  // otherwise.
  AnimatorState& AddState(int layer, AnimatorState state);
  void SetDefaultState(int layer, std::string stateName);
};

}  // namespace eng
