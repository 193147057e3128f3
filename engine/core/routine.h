// Timed routines: C++20 coroutines owned by a component.
//
//   eng::Routine CFlash() {
//     SetLook(white);
//     co_await eng::seconds(0.25f);   // game time
//     SetLook(normal);
//   }
//   StartRoutine(this, CFlash());
//
// A started routine runs at once up to its first co_await; it is resumed in
// the routine phase of the frame (engine.h). A wait registered while that
// phase runs is first checked on the next pass. Routines stop when their
// owner's object is deactivated or destroyed. Frames come from a free-list
// allocator, so starting a routine in a warm game makes no heap allocation.
#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

class Component;
class RoutineScheduler;

namespace detail {
void* RoutineAlloc(std::size_t size);
void RoutineFree(void* p, std::size_t size);
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    Component* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    uint64_t id = 0;

    static void* operator new(std::size_t size) { return detail::RoutineAlloc(size); }
    static void operator delete(void* p, std::size_t size) { detail::RoutineFree(p, size); }

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

// Identifies a started routine; 0 means none.
using RoutineId = uint64_t;

// Awaitables ---------------------------------------------------------------

struct WaitSeconds {
  double seconds;
  bool realtime = false;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
template <class Pred>
struct WaitUntil {
  Pred pred;
  bool await_ready() { return pred(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

inline WaitSeconds seconds(double s) {
  return {s, false};
}
inline WaitSeconds realtime_seconds(double s) {
  return {s, true};
}
inline WaitFrame next_frame() {
  return {};
}
template <class Pred>
WaitUntil<std::decay_t<Pred>> until(Pred&& p) {
  return {std::forward<Pred>(p)};
}

// Scheduler ------------------------------------------------------------------

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine to its first wait; returns its id (0 if it finished).
  RoutineId Start(Component* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  void StopAllOnObject(const void* gameObject);
  void StopEverything();
  bool IsRunning(RoutineId id) const;
  size_t count() const;

  // Engine side: resume what is due. `time` is game time, `realTime` unscaled.
  void Resume(double time, double realTime, uint64_t frame);
  void SetClock(double time, double realTime, uint64_t frame) {
    time_ = time;
    realTime_ = realTime;
    frame_ = frame;
  }

  // Used by the awaitables.
  enum class Kind : uint8_t { Seconds, RealSeconds, Frame, Until };
  void Suspend(Routine::Handle h, Kind kind, double wake, bool (*pred)(void*), void* predObj);
  double now() const { return time_; }
  double realNow() const { return realTime_; }
  uint64_t frame() const { return frame_; }

 private:
  struct Entry {
    Routine::Handle h;
    Component* owner;
    const void* object;
    uint64_t id;
    Kind kind;
    bool dead;
    double wake;
    uint64_t frame;
    bool (*pred)(void*);
    void* predObj;
  };
  void ResumeHandle(Routine::Handle h);
  void Kill(Entry& e);
  void Compact();

  std::vector<Entry> entries_;
  std::vector<Entry> pending_;  // suspended during a resume pass
  // Routines executing now, outermost first (one may start another). They
  // have no entry, so a stop only flags them; they go at their next wait.
  struct Running {
    uint64_t id;
    Component* owner;
  };
  void FlagRunning(uint64_t id);
  std::vector<Running> running_;
  std::vector<uint64_t> stoppedWhileRunning_;
  uint64_t nextId_ = 1;
  bool inPass_ = false;
  double time_ = 0, realTime_ = 0;
  uint64_t frame_ = 0;
};

template <class Pred>
void WaitUntil<Pred>::await_suspend(Routine::Handle h) {
  h.promise().scheduler->Suspend(
      h, RoutineScheduler::Kind::Until, 0,
      [](void* self) { return static_cast<WaitUntil*>(self)->pred(); }, this);
}

// Starts a routine owned by `owner` on the current engine.
RoutineId StartRoutine(Component* owner, Routine routine);
void StopRoutine(RoutineId id);
void StopAllRoutines(const Component* owner);

}  // namespace eng
