// The engine: owns the scene objects and runs the frame.
//
// Frame order (Engine::Step), the one place it is defined:
//   1. main-thread task queue
//   2. Input systems
//   3. pending Start calls
//   4. fixed steps, as many as the accumulator holds (capped by
//      maximumDeltaTime): FixedPhysics systems, then FixedUpdate
//   5. Animation systems (animators advance, animation events fire)
//   6. pending Start calls, then Update
//   7. timed routines resumed
//   8. tweens stepped
//   9. LateUpdate, then Late systems
//  10. deferred destroys, then a pending scene load
//  11. EndOfFrame systems (preference commit), then Render systems
//
// All of it runs on the main thread; other threads only hand work over
// through phase 1 (eng::PostToMain, main_thread.h, which has the rules).
//
// Modules (physics, animation, UI, render...) attach per-engine state as
// services and hook into the phases with AddSystem, so this layer knows none
// of them.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/pool.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"

namespace eng {

class TaskQueue;  // engine/core/internal/task_queue.h

enum class Phase { Input, FixedPhysics, Animation, Late, EndOfFrame, Render };

// Per-engine state of a module; created on first use by Engine::Service<T>().
struct Service {
  virtual ~Service() = default;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine most recently constructed and not yet destroyed. Main thread
  // only (asserted in Debug); exists() may be asked from any thread.
  static Engine& current();
  static bool exists();

  // Runs one frame of `dt` real seconds.
  void Step(float dt);

  // Objects ------------------------------------------------------------------
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  void Destroy(GameObject* obj);
  void KeepAlive(GameObject* obj);
  // Root objects in hierarchy order.
  const std::vector<GameObject*>& roots() const { return roots_; }
  GameObject* Find(std::string_view name) const;  // active objects, depth first
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* r : roots_)
      if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* r : roots_) r->GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }
  size_t objectCount() const { return objects_.size(); }

  // Modules ------------------------------------------------------------------
  template <class T>
  T& Service() {
    auto it = services_.find(typeid(T));
    if (it != services_.end()) return static_cast<T&>(*it->second);
    auto s = std::make_unique<T>();
    T& ref = *s;
    services_.emplace(typeid(T), std::move(s));
    serviceOrder_.push_back(typeid(T));
    return ref;
  }
  template <class T>
  T* FindService() {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  int AddSystem(Phase phase, std::function<void()> fn);
  void RemoveSystem(int id);

  // Application ----------------------------------------------------------------
  void Pause(bool paused);  // OnApplicationPause on every active component
  void Quit();              // OnApplicationQuit once, then quitRequested()
  bool quitRequested() const { return quit_; }
  bool paused() const { return paused_; }

  TimeState& time() { return time_; }
  WallClock& wallClock() { return wallClock_; }
  RoutineScheduler& routines() { return routines_; }
  TweenManager& tweens() { return tweens_; }
  ObjectPool& pool() { return pool_; }
  SceneManager& scenes() { return scenes_; }
  // This engine's own queue. Workers post through eng::PostToMain
  // (main_thread.h), which also drops tasks whose owner is gone.
  TaskQueue& mainThread() { return *tasks_; }
  Random& random() { return random_; }

  // Loads a scene now (start-up and tests); LoadAsync waits for the frame end.
  void LoadSceneNow(const std::string& name);

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  enum Hook { kUpdateList = 0, kFixedList = 1, kLateList = 2 };

  void OnComponentEnabled(Component* c);
  void OnComponentDisabled(Component* c);
  void RunPendingStarts();
  void RunHook(int list);
  void RunSystems(Phase phase);
  void FlushDestroys();
  void DestroyNow(GameObject* obj);
  void ApplySceneLoad();
  void SetActiveTree(GameObject* obj, bool active);
  void CollectActive(GameObject* obj, std::vector<Component*>& out);
  void CompactList(std::vector<Component*>& list, int which);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  // Weak, so an entry whose object already went (its parent, a scene load)
  // is skipped instead of matching a new object at the same address.
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Component*> hookLists_[3];
  bool hookDirty_[3] = {false, false, false};
  std::vector<Component*> startQueue_;
  int hookDepth_ = 0;

  struct System {
    int id;
    Phase phase;
    std::function<void()> fn;
  };
  std::vector<System> systems_;
  std::vector<System> addedSystems_;  // added while systems run; join after
  int systemsDepth_ = 0;
  bool systemsRemoved_ = false;  // id 0 entries wait for the run to end
  int nextSystemId_ = 1;

  std::unordered_map<std::type_index, std::unique_ptr<eng::Service>> services_;
  std::vector<std::type_index> serviceOrder_;

  TimeState time_;
  double accumulator_ = 0;
  WallClock wallClock_;
  RoutineScheduler routines_;
  TweenManager tweens_;
  ObjectPool pool_;
  SceneManager scenes_;
  std::unique_ptr<TaskQueue> tasks_;  // its lock stays out of this header
  Random random_;
  bool quit_ = false;
  bool paused_ = false;
};

// Shorthands on the current engine.
inline TimeState& Time() {
  return Engine::current().time();
}
inline ObjectPool& Pool() {
  return Engine::current().pool();
}
inline Random& Rand() {
  return Engine::current().random();
}

}  // namespace eng
