// Heap allocation counting for tests and benchmarks: the program that links
// this replaces the global operator new / delete with counting versions.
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
