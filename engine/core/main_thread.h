// Threads: the rules, and the hand-over from any thread to the main thread.
//
// Everything game-side (objects, components, scenes, the engine and its
// services, preferences, Application) runs on the main thread: the one that
// created the engine. Worker threads (network fetches, ad-network callbacks)
// never touch any of it. They post a task here; the current engine runs it at
// the start of its next frame (phase 1 of Engine::Step, see engine.h). A task
// bound to an owner is dropped, not run, when the owner has been destroyed by
// then. A post while no engine is alive is dropped, so a worker that outlives
// the engine is harmless.
//
//   // main thread, when the request starts:
//   eng::AliveToken owner = eng::OwnerOf(*this);
//   // worker thread, when it is done:
//   eng::PostToMain(owner, [this, result] { OnFetched(result); });
//
// Safe from any thread: PostToMain, OnMainThread, TaskQueue::Post, the log
// (eng::Log*), and the sinks above the engine whose header says so
// (analytics). Any other sink or service a worker could reach says in its
// header that it is main-thread only and checks it in Debug with
// ENG_ASSERT_MAIN_THREAD (Engine::current, Prefs, Application); a new one
// does one or the other. An eng::Event raised on a worker (ad-network
// callbacks) gets its handlers before the worker starts, and they only post.
// FC_TSAN=ON builds the thread-checked tests (scripts/test.sh runs them).
#pragma once
#include <cassert>
#include <functional>

#include "engine/core/object.h"

namespace eng {

class TaskQueue;

// Any thread: runs `task` on the main thread at the next frame start.
void PostToMain(std::function<void()> task);
// Any thread: as above, but only while `owner` is alive when the task runs.
// Take the token with OwnerOf on the main thread; a null token never runs.
void PostToMain(AliveToken owner, std::function<void()> task);

// Main thread: the token that PostToMain checks (a component or an object).
template <class T>
AliveToken OwnerOf(const T& owner) {
  return owner.aliveToken();
}

// True on the thread that created the live engines.
bool OnMainThread();

namespace detail {
// Engine construction and destruction only: where posts go. `queue` null
// stops delivery; posts are then dropped.
void SetMainQueue(TaskQueue* queue);
}  // namespace detail

}  // namespace eng

// Debug builds stop at a main-thread-only call made from a worker.
#define ENG_ASSERT_MAIN_THREAD() assert(::eng::OnMainThread() && "main thread only")
