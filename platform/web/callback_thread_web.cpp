// The SDK worker in a browser, where the page has one thread: what is posted
// runs at the next Deliver, on the main thread, in the order posted. What it
// hands back to the main thread still lands on a later frame, as on the desktop.
#include "platform/desktop/callback_thread.h"

namespace platform {

CallbackThread::CallbackThread() = default;

CallbackThread::~CallbackThread() {
  stop_ = true;
  posted_.clear();
}

void CallbackThread::Post(std::function<void()> callback) {
  if (callback && !stop_) posted_.push_back(std::move(callback));
}

bool CallbackThread::Deliver(std::chrono::milliseconds) {
  // Posts made by these callbacks wait for the next Deliver.
  std::vector<std::function<void()>> now = std::move(posted_);
  posted_.clear();
  handed_ += now.size();
  for (auto& callback : now) {
    if (stop_) break;
    callback();
    ++done_;
  }
  return true;
}

size_t CallbackThread::pending() const {
  return posted_.size() + static_cast<size_t>(handed_ - done_);
}

void CallbackThread::Run() {}

}  // namespace platform
