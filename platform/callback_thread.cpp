/*
 * Runs posted callbacks one at a time on a single worker. Post appends to the queue under the
 * mutex and wakes the worker, which sleeps while the queue is empty. The destructor sets the stop
 * flag, clears the queue and joins.
 */
#include "platform/callback_thread.h"

namespace platform {

CallbackThread::CallbackThread() : thread_([this] { Run(); }) {}

CallbackThread::~CallbackThread() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  // Waits for a running callback to return, so the object must not be destroyed from one of its
  // own callbacks.
  thread_.join();
}

void CallbackThread::Post(std::function<void()> callback) {
  if (!callback) return;
  {
    std::lock_guard lock(mutex_);
    if (stop_) return;
    queue_.push_back(std::move(callback));
  }
  wake_.notify_one();
}

void CallbackThread::Run() {
  while (true) {
    std::function<void()> next;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      next = std::move(queue_.front());
      queue_.pop_front();
    }
    // Called with the mutex released, so a callback can itself Post without deadlocking.
    next();
  }
}

}  // namespace platform
