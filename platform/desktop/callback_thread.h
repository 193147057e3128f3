// A worker thread that runs callbacks in the order posted, as a vendor SDK's
// own thread would. Posts wait for the main thread's Deliver (once a frame),
// which hands them to the worker and waits until it has run them: a callback
// runs on the worker, yet what it hands back to the main thread always lands
// on the next frame, so a seeded run (and its replay) goes the same way
// whatever the threads' timing. Destruction waits for the callback running
// now and drops the rest.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class CallbackThread {
 public:
  CallbackThread();
  ~CallbackThread();
  CallbackThread(const CallbackThread&) = delete;
  CallbackThread& operator=(const CallbackThread&) = delete;

  // Any thread: runs `callback` on the worker at the next Deliver.
  void Post(std::function<void()> callback);
  // Main thread, once a frame: hands every callback posted so far to the
  // worker and waits until it has run them, at most `limit`. False when it
  // has not: they run when they run, and later calls do not wait until the
  // worker has caught up. Posts made meanwhile wait for the next Deliver.
  bool Deliver(std::chrono::milliseconds limit);
  // Callbacks posted and not run yet.
  size_t pending() const;

 private:
  void Run();
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable ran_;
  std::vector<std::function<void()>> posted_;  // until Deliver
  std::deque<std::function<void()>> queue_;    // handed to the worker
  uint64_t handed_ = 0, done_ = 0;
  bool behind_ = false;  // a Deliver timed out and the worker has not caught up
  bool stop_ = false;
  std::thread thread_;
};

// Raises a copy of `event` (its handlers as they are now) on the worker.
template <class E, class... A>
void RaiseOnWorker(CallbackThread& worker, const E& event, A... args) {
  worker.Post([copy = event, args...]() mutable { copy.Raise(args...); });
}

}  // namespace platform
