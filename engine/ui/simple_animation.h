// SimpleAnimation: named clips of keyframes on local scale, anchored position
// and canvas-group alpha of the object or of a child (by path). Keys are
// interpolated linearly and hold their end values. Advanced by the UI system
// in the Late phase; a clip started during a frame shows its first key that
// frame and advances from the next.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace eng::ui {

enum class AnimatedProperty { LocalScale, AnchoredPosition, Alpha };

struct AnimationKey {
  float time;       // seconds from the clip start
  glm::vec3 value;  // scale xyz, position xy, alpha x
};

struct AnimationTrack {
  std::string path;  // "" = the animated object, else a child path "a/b"
  AnimatedProperty property = AnimatedProperty::LocalScale;
  std::vector<AnimationKey> keys;  // sorted by time
  glm::vec3 Evaluate(float t) const;
};

struct AnimationClip {
  std::string name;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  float length() const;  // time of the last key of any track
};

class SimpleAnimation : public Component {
 public:
  bool playAutomatically = false;  // play the default clip when enabled
  bool useUnscaledTime = false;
  Event<const std::string&> onFinished;  // a non-looping clip reached its end

  // The first clip added is the default.
  void AddClip(AnimationClip clip);
  const AnimationClip* GetClip(std::string_view name) const;
  size_t clipCount() const { return clips_.size(); }

  bool Play();  // the default clip
  // Starts the clip from 0, or keeps it going when it is already playing; false when unknown.
  bool Play(std::string_view name);
  void Stop();     // stops and rewinds; the pose stays where it is
  void Rewind();   // back to 0, pose applied, keeps playing if it was
  bool Restart();  // Stop then Play the current (or default) clip
  bool isPlaying() const { return playing_; }
  bool IsPlaying(std::string_view name) const;
  const std::string& currentClip() const { return current_; }
  float time() const { return time_; }

  // The UI system calls this once per frame in the Late phase.
  void Advance(float dt, uint64_t frame);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Sample();
  std::vector<AnimationClip> clips_;
  std::string current_;
  const AnimationClip* active_ = nullptr;
  float time_ = 0;
  bool playing_ = false;
  uint64_t startFrame_ = ~0ull;
};

}  // namespace eng::ui
