#include "engine/core/main_thread.h"

#include <mutex>
#include <thread>

#include "engine/core/task_queue.h"

namespace eng {
namespace {

// Never destroyed: workers may still post while static destructors run.
struct Hub {
  std::mutex mutex;
  TaskQueue* queue = nullptr;
  std::thread::id mainId;
  bool mainSet = false;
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
  Hub& hub = TheHub();
  std::lock_guard lock(hub.mutex);
  return !hub.mainSet || hub.mainId == std::this_thread::get_id();
}

namespace detail {
void SetMainQueue(TaskQueue* queue) {
  Hub& hub = TheHub();
  std::lock_guard lock(hub.mutex);
  hub.queue = queue;
  if (queue) {
    hub.mainId = std::this_thread::get_id();
    hub.mainSet = true;
  }
}
}  // namespace detail

}  // namespace eng
