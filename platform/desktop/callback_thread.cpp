/*
 * Runs callbacks on one worker thread in batches released by Deliver. A callback moves from
 * posted_ to queue_, and Run then calls it with the mutex released, so it may itself Post. handed_
 * and done_ count those released and those finished.
 */
#include "platform/desktop/callback_thread.h"

namespace platform {

// thread_ is declared last, so all that Run uses exists before it starts.
CallbackThread::CallbackThread() : thread_([this] { Run(); }) {}

CallbackThread::~CallbackThread() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    posted_.clear();
    queue_.clear();
  }
  wake_.notify_all();
  thread_.join();
}

void CallbackThread::Post(std::function<void()> callback) {
  if (!callback) return;
  std::lock_guard lock(mutex_);
  if (!stop_) posted_.push_back(std::move(callback));
}

bool CallbackThread::Deliver(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  if (done_ >= handed_) behind_ = false;  // caught up since
  if (!posted_.empty()) {
    for (auto& callback : posted_) queue_.push_back(std::move(callback));
    handed_ += posted_.size();
    posted_.clear();
    wake_.notify_one();
  }
  if (done_ >= handed_) return true;
  // Once the worker fell behind, frames go on without waiting until it is back.
  if (behind_) return false;
  // With handed_ at 5 and done_ at 3, this waits until done_ reaches 5.
  const uint64_t target = handed_;
  behind_ = !ran_.wait_for(lock, limit, [&] { return stop_ || done_ >= target; });
  return !behind_;
}

size_t CallbackThread::pending() const {
  std::lock_guard lock(mutex_);
  return posted_.size() + static_cast<size_t>(handed_ - done_);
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
    next();
    {
      // Counted after the callback returns, so a true Deliver means its work is finished.
      std::lock_guard lock(mutex_);
      ++done_;
    }
    ran_.notify_all();
  }
}

}  // namespace platform
