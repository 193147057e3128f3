// Tweens: move, local move, scale and plain values over a duration, with
// per-step and completion callbacks. Stepped once per frame (engine.h);
// killed with their target object.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {

class GameObject;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, InBack, OutCubic };
constexpr Ease kDefaultEase = Ease::OutQuad;
float Evaluate(Ease ease, float t);

struct TweenData;

// Handle to a running tween; calls on a finished tween do nothing.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<TweenData> d) : d_(std::move(d)) {}
  Tween& SetEase(Ease e);
  Tween& SetDelay(float seconds);
  Tween& SetRealtime(bool realtime = true);  // ignore the time scale
  Tween& OnUpdate(std::function<void()> f);
  Tween& OnComplete(std::function<void()> f);
  void Kill(bool complete = false);
  bool active() const;

 private:
  std::weak_ptr<TweenData> d_;
};

Tween DoMove(GameObject* target, const glm::vec3& to, float duration);
Tween DoLocalMove(GameObject* target, const glm::vec3& to, float duration);
Tween DoScale(GameObject* target, const glm::vec3& to, float duration);
// A value tween; `target` only ties its lifetime (may be null).
Tween DoValue(GameObject* target, float from, float to, float duration,
              std::function<void(float)> setter);
// Kills every tween of `target`; `complete` jumps them to their end first.
int KillTweens(GameObject* target, bool complete = false);

class TweenManager {
 public:
  Tween Add(std::shared_ptr<TweenData> d);
  void Step(float dt, float unscaledDt);
  int Kill(const GameObject* target, bool complete);
  void Clear();
  size_t count() const;  // tweens still running

 private:
  std::vector<std::shared_ptr<TweenData>> tweens_;
  std::vector<std::shared_ptr<TweenData>> added_;  // started while stepping
  bool stepping_ = false;
};

struct TweenData {
  enum class Kind { Move, LocalMove, Scale, Value } kind;
  GameObject* target = nullptr;
  std::shared_ptr<bool> targetAlive;
  glm::vec3 from{0}, to{0};
  float fromValue = 0, toValue = 0;
  std::function<void(float)> setter;
  float duration = 0, delay = 0, elapsed = 0;
  bool started = false, realtime = false, dead = false;
  Ease ease = kDefaultEase;
  std::function<void()> onUpdate, onComplete;
  void Apply(float eased);
  void Begin();
};

}  // namespace eng
