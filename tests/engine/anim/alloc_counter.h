// Counts heap allocations made while a counter is alive (global new hook).
#pragma once
#include <cstddef>

namespace test_alloc {

class Counter {
 public:
  Counter();
  ~Counter();
  size_t count() const;
};

}  // namespace test_alloc
