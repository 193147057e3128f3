// Animator: plays an AnimatorController on its object. Advanced once per
// frame in the Animation phase: each layer's state time moves on, the pose
// is applied and the events passed are sent as messages to the object.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/object.h"

namespace eng {

struct AnimatorStateInfo {
  std::string name;          // empty when the layer plays nothing
  float normalizedTime = 0;  // loops count on past 1; other clips stop at 1
  float length = 0;          // seconds
  bool loop = false;
  bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

struct AnimatorTransitionInfo {
  std::string destination;   // empty when no transition runs
  float normalizedTime = 0;  // 0..1 through the transition
  float duration = 0;        // seconds
  bool IsName(std::string_view stateName) const {
    return !destination.empty() && destination == stateName;
  }
};

class Animator : public Component {
 public:
  // Shared description; assigning another one restarts in its default states.
  std::shared_ptr<const AnimatorController> controller;
  float speed = 1;  // playback rate; negative counts as 0
  // False: states, times and events run on, the parts are not moved (a pose
  // nobody will see, e.g. without a window).
  bool poseParts = true;

  // Game code: jumps to a state (layer -1 searches every layer), at the given
  // normalized time, cancelling a running transition. Its events at that time
  // fire on the next advance.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
  // Game code: starts a transition to a state; the duration is a fraction of
  // the current state's length (InFixedTime: seconds).
  void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1,
                 float normalizedTimeOffset = 0);
  void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1,
                            float normalizedTimeOffset = 0);

  // Game code, any time: the state a layer is in (the source while a
  // transition runs), the transition and its destination.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
  bool HasState(int layer, std::string_view stateName) const;
  int layerCount() const;

  // The Animation phase (and tests): moves every layer on by dt seconds.
  void Advance(float dt);

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class AnimatorSystem;
  struct Track {
    int state = -1;
    double time = 0;     // normalized
    bool fresh = false;  // just started: events at its start time still fire
  };
  struct LayerRun {
    Track current, next;
    bool inTransition = false;
    float transitionElapsed = 0;
    float transitionDuration = 0;
    uint32_t serial = 0;  // bumped whenever game code changes the layer
    // The pose last applied outside a transition, to skip a held one.
    int posedState = -1;
    float posedTime = -1;
  };

  void Rebind() const;
  void EnsureBound() const {
    if (bound_ != controller.get()) Rebind();
  }
  const AnimatorState* StateOf(int layer, const Track& t) const;
  bool Locate(std::string_view stateName, int& layer, int& index, const char* what) const;
  // Sends a track's events passed since `from`; false once game code has
  // changed the layer (Play, restart, new controller) from inside one.
  bool FireEvents(int layer, uint32_t serial, const Track& track, double from);
  bool StillCurrent(int layer, uint32_t serial) const;
  AnimatorStateInfo InfoOf(int layer, const Track& t) const;

  mutable const AnimatorController* bound_ = nullptr;
  mutable std::vector<LayerRun> layers_;
  mutable uint32_t epoch_ = 0;  // bumped on every restart
  int slot_ = -1;               // index in the animation system's list
  bool warnedNoReceiver_ = false;
  bool warnedBadTime_ = false;
};

}  // namespace eng
