/*
 * Runs coroutines in slices and keeps the suspended ones in a list. Start gives the coroutine its
 * id and scheduler and resumes it; at a co_await the awaitable calls Suspend, which stores an
 * entry with the wake condition. Each Resume pass then continues the entries that are due, through
 * the same ResumeHandle. A suspended routine has one live entry and an executing one has none,
 * which is why stops treat the two differently. The frame lists have no lock, so frames must be
 * made and freed on one thread.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

// Frame allocator ----------------------------------------------------------
namespace detail {
namespace {
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32;  // pooled up to 2 KiB
struct FreeLists {
  std::vector<void*> lists[kClasses];
  ~FreeLists() {
    for (auto& l : lists)
      for (void* p : l) std::free(p);
  }
};
FreeLists& Lists() {
  static FreeLists f;
  return f;
}
}  // namespace

void* RoutineAlloc(std::size_t size) {
  // Rounds up to whole 64-byte grains: 100 bytes gives class 2, a 128-byte block. Class 31, 1984
  // bytes, is the largest kept; bigger frames go straight to malloc and free.
  std::size_t cls = (size + kGrain - 1) / kGrain;
  if (cls >= kClasses) {
    void* p = std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
  }
  auto& list = Lists().lists[cls];
  if (!list.empty()) {
    void* p = list.back();
    list.pop_back();
    return p;
  }
  void* p = std::malloc(cls * kGrain);
  if (!p) throw std::bad_alloc();
  return p;
}

// The size must be the one given to RoutineAlloc, since it alone selects the list; a block filed
// under a larger class would later be handed out too short.
void RoutineFree(void* p, std::size_t size) {
  std::size_t cls = (size + kGrain - 1) / kGrain;
  if (cls >= kClasses) {
    std::free(p);
    return;
  }
  auto& list = Lists().lists[cls];
  if (list.capacity() == list.size()) list.reserve(list.size() * 2 + 16);
  list.push_back(p);
}
}  // namespace detail

// Rethrows to read the message, then swallows the exception: the coroutine goes on to its final
// suspend and ResumeHandle destroys it like one that ended normally.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    LogError("routine", "ended by an exception: {}", e.what());
  } catch (...) {
    LogError("routine", "ended by an unknown exception");
  }
}

// Awaitables ---------------------------------------------------------------

void WaitSeconds::await_suspend(Routine::Handle h) const {
  auto* s = h.promise().scheduler;
  if (realtime)
    s->Suspend(h, RoutineScheduler::Kind::RealSeconds, s->realNow() + seconds, nullptr, nullptr);
  else
    s->Suspend(h, RoutineScheduler::Kind::Seconds, s->now() + seconds, nullptr, nullptr);
}

void WaitFrame::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->Suspend(h, RoutineScheduler::Kind::Frame, 0, nullptr, nullptr);
}

// Scheduler ----------------------------------------------------------------

RoutineScheduler::RoutineScheduler() {
  entries_.reserve(256);
  pending_.reserve(256);
  running_.reserve(16);
  stoppedWhileRunning_.reserve(16);
}

RoutineScheduler::~RoutineScheduler() {
  StopEverything();
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  auto& p = h.promise();
  p.owner = owner;
  p.scheduler = this;
  p.id = nextId_++;
  RoutineId id = p.id;
  ResumeHandle(h);
  // The frame may already be destroyed here, so the id is looked up instead of asking the handle.
  return IsRunning(id) ? id : 0;
}

void RoutineScheduler::ResumeHandle(Routine::Handle h) {
  uint64_t id = h.promise().id;
  running_.push_back({id, h.promise().owner});
  h.resume();
  running_.pop_back();
  if (h.done()) {
    h.destroy();
    std::erase(stoppedWhileRunning_, id);
    return;
  }
  auto it = std::find(stoppedWhileRunning_.begin(), stoppedWhileRunning_.end(), id);
  if (it != stoppedWhileRunning_.end()) {
    stoppedWhileRunning_.erase(it);
    Stop(id);  // it has suspended again: now it can go
  }
}

void RoutineScheduler::FlagRunning(uint64_t id) {
  if (std::find(stoppedWhileRunning_.begin(), stoppedWhileRunning_.end(), id) ==
      stoppedWhileRunning_.end())
    stoppedWhileRunning_.push_back(id);
}

// During a pass the wait goes to pending_, so entries_ does not reallocate while Resume holds a
// reference into it. The owner's object is stored as a plain address, which StopAllOnObject
// compares without touching the owner.
void RoutineScheduler::Suspend(Routine::Handle h, Kind kind, double wake, bool (*pred)(void*),
                               void* predObj) {
  auto& p = h.promise();
  Entry e{h,      p.owner, p.owner ? static_cast<const void*>(&p.owner->gameObject()) : nullptr,
          p.id,   kind,    false,
          wake,   frame_,  pred,
          predObj};
  (inPass_ ? pending_ : entries_).push_back(e);
}

void RoutineScheduler::Kill(Entry& e) {
  if (e.dead) return;
  // Marked first, so a stop triggered by destructors in the dying frame skips this entry.
  e.dead = true;
  if (e.h) e.h.destroy();
  e.h = {};
}

void RoutineScheduler::Stop(RoutineId id) {
  if (id == 0) return;
  // An executing frame must not be destroyed under itself, so it is only flagged and ResumeHandle
  // finishes the stop.
  for (const Running& r : running_)
    if (r.id == id) {
      FlagRunning(id);
      return;
    }
  for (auto* list : {&entries_, &pending_})
    for (auto& e : *list)
      if (!e.dead && e.id == id) Kill(e);
  // Erasing during a pass would shift entries under Resume's index; the pass compacts when it
  // ends.
  if (!inPass_) Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto* list : {&entries_, &pending_})
    for (auto& e : *list)
      if (!e.dead && e.owner == owner) Kill(e);
  for (const Running& r : running_)
    if (r.owner == owner) FlagRunning(r.id);
  if (!inPass_) Compact();
}

void RoutineScheduler::StopAllOnObject(const void* gameObject) {
  for (auto* list : {&entries_, &pending_})
    for (auto& e : *list)
      if (!e.dead && e.object == gameObject) Kill(e);
  for (const Running& r : running_)
    if (r.owner && &r.owner->gameObject() == gameObject) FlagRunning(r.id);
  if (!inPass_) Compact();
}

void RoutineScheduler::StopEverything() {
  for (auto* list : {&entries_, &pending_})
    for (auto& e : *list) Kill(e);
  entries_.clear();
  pending_.clear();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  if (id == 0) return false;
  for (const Running& r : running_)
    if (r.id == id) return true;
  for (auto* list : {&entries_, &pending_})
    for (auto& e : *list)
      if (!e.dead && e.id == id) return true;
  return false;
}

size_t RoutineScheduler::count() const {
  size_t n = 0;
  for (auto* list : {&entries_, &pending_})
    for (auto& e : *list) n += !e.dead;
  return n;
}

void RoutineScheduler::Resume(double time, double realTime, uint64_t frame) {
  time_ = time;
  realTime_ = realTime;
  frame_ = frame;
  inPass_ = true;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.dead) continue;
    bool due = false;
    // A 0.25 s wait begun at time 10 has wake 10.25 and resumes on the first pass at or after
    // that. A frame wait stamped 7 is due from frame 8.
    switch (e.kind) {
      case Kind::Seconds: due = time_ >= e.wake; break;
      case Kind::RealSeconds: due = realTime_ >= e.wake; break;
      case Kind::Frame: due = frame_ > e.frame; break;
      case Kind::Until: due = e.pred(e.predObj); break;
    }
    if (!due) continue;
    // The entry gives up its handle before resuming, so a stop called from the routine cannot
    // destroy the frame it runs in.
    Routine::Handle h = e.h;
    e.h = {};
    e.dead = true;  // a live continuation re-registers in pending_
    ResumeHandle(h);
  }
  inPass_ = false;
  Compact();
  for (auto& e : pending_) entries_.push_back(e);
  pending_.clear();
}

void RoutineScheduler::Compact() {
  std::erase_if(entries_, [](const Entry& e) { return e.dead; });
  std::erase_if(pending_, [](const Entry& e) { return e.dead; });
}

// Free functions on the current engine --------------------------------------

RoutineId StartRoutine(Component* owner, Routine routine) {
  if (owner && !owner->gameObject().activeInHierarchy()) {
    LogWarning("routine", "not started: object '{}' is inactive", owner->gameObject().name());
    // The unstarted routine is destroyed with the parameter, without having run any of its body.
    return 0;
  }
  return Engine::current().routines().Start(owner, std::move(routine));
}

void StopRoutine(RoutineId id) {
  Engine::current().routines().Stop(id);
}

void StopAllRoutines(const Component* owner) {
  Engine::current().routines().StopAll(owner);
}

}  // namespace eng
