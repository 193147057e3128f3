// ParallelFor: every index runs exactly once, whatever the thread count.
#include "engine/core/parallel_for.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

// Runs ParallelFor over several counts and thread arguments, zero items and more threads than
// items among them, and counts the calls per index, so a skipped index shows as 0 and a repeated
// one as 2.
TEST(ParallelFor, RunsEveryIndexOnce) {
  struct Case {
    size_t count;
    unsigned threads;
  };
  for (const Case c :
       {Case{0, 0}, Case{1, 0}, Case{3, 8}, Case{1000, 0}, Case{257, 1}, Case{64, 3}}) {
    std::vector<std::atomic<int>> runs(c.count);
    eng::ParallelFor(
        c.count, [&](size_t i) { runs[i]++; }, c.threads);
    for (size_t i = 0; i < c.count; ++i)
      ASSERT_EQ(runs[i].load(), 1) << "index " << i << " of " << c.count;
  }
}

}  // namespace
