// Helper threads take the next index from a shared counter until none is left.
#include "engine/core/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace eng {

void ParallelFor(size_t count, const std::function<void(size_t)>& body, unsigned maxThreads) {
  if (count == 0) return;
  unsigned threads = maxThreads ? maxThreads : std::min(8u, std::thread::hardware_concurrency());
  threads = unsigned(std::min<size_t>(std::max(1u, threads), count));
  if (threads == 1) {
    for (size_t i = 0; i < count; ++i) body(i);
    return;
  }
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < count; i = next++) body(i);
  };
  std::vector<std::thread> helpers;
  helpers.reserve(threads - 1);
  for (unsigned t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones running share the rest
    }
  }
  work();
  for (auto& h : helpers) h.join();
}

}  // namespace eng
