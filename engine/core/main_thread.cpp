#include "engine/core/main_thread.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/core/internal/task_queue.h"

namespace eng {
namespace {

// Never destroyed: workers may still post while static destructors run.
struct Hub {
  std::mutex mutex;
  TaskQueue* queue = nullptr;
  // Atomic so the Debug main-thread checks need no lock; no id until the
  // first engine.
  std::atomic<std::thread::id> mainId{};
};

Hub& TheHub() {
  static Hub* hub = new Hub;
  return *hub;
}

}  // namespace

void PostToMain(std::function<void()> task) {
  if (!task) return;
  Hub& hub = TheHub();
  std::lock_guard lock(hub.mutex);
  if (hub.queue) hub.queue->Post(std::move(task));
}

void PostToMain(AliveToken owner, std::function<void()> task) {
  if (!owner || !task) return;
  PostToMain([owner = std::move(owner), task = std::move(task)] {
    if (*owner) task();
  });
}

bool OnMainThread() {
  const std::thread::id main = TheHub().mainId.load(std::memory_order_relaxed);
  return main == std::thread::id() || main == std::this_thread::get_id();
}

namespace detail {
void SetMainQueue(TaskQueue* queue) {
  Hub& hub = TheHub();
  std::lock_guard lock(hub.mutex);
  hub.queue = queue;
  if (queue) hub.mainId.store(std::this_thread::get_id(), std::memory_order_relaxed);
}
}  // namespace detail

}  // namespace eng
