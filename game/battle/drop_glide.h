// DropGlide: the motion around a released unit. The drop rules put the unit
// on its slot at once; this eases only its model from where the finger let
// go to the slot, with a small shake and a soft sound when the drop was
// refused, so nothing jumps in one frame.
#pragma once
#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"

class BattleObj;

class DropGlide : public eng::Component {
 public:
  eng::Transform* model = nullptr;  // the unit's model child, moved locally
  eng::AudioClipPtr backSound;      // played when a drop was refused
  float seconds = 0.22f;            // glide time to the slot
  float shakeSeconds = 0.28f;       // shake after a refused drop
  float shakeWidth = 0.09f;         // shake half-width, world units

  // BattleEvent, right after a release has placed the unit: glide from the
  // world point `from`; `refused` adds the shake and the sound.
  static void Play(BattleObj* unit, const glm::vec3& from, bool refused);

  void OnEnable() override;
  void LateUpdate() override;

  bool running() const { return t_ < seconds + (refused_ ? shakeSeconds : 0.f); }

 private:
  glm::vec3 offset_{0};  // model start, in the unit's local space
  float t_ = 1e9f;
  bool refused_ = false;
  bool moved_ = false;  // the model is off its rest place
};
