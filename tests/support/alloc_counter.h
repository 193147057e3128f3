// Heap allocation counting for tests and benchmarks: the program that links
// this replaces the global operator new / delete with counting versions.
// A program that also exports its symbols (ENABLE_EXPORTS) serves the game's
// --frame-stats the way the benchmark's preload does, through
// `extern "C" uint64_t fc_alloc_count()`: here the operator new calls made so
// far on the calling thread, the main thread where the game's code runs (a
// worker's allocations would make the count depend on timing).
#pragma once
#include <cstddef>

namespace test_alloc {

// Counts the allocations made while it is alive (counters may nest).
class Counter {
 public:
  Counter();
  ~Counter();
  Counter(const Counter&) = delete;
  Counter& operator=(const Counter&) = delete;
  size_t count() const;

 private:
  size_t start_;
};

// Called for every counted allocation with counting paused, so the hook may
// allocate itself (benchmarks print backtraces of stray allocations).
using Hook = void (*)(std::size_t bytes);
void SetHook(Hook hook);

// Hooks call this to show where an allocation came from: one header line
// ("--- allocation of N bytes during <when>") and the call stack, to stderr.
void PrintBacktrace(std::size_t bytes, const char* when = "a warm frame");

}  // namespace test_alloc
