// Global operator new replacement that counts while a Counter is alive.
#include "alloc_counter.h"

#include <cstdlib>
#include <new>

namespace {
// Replaces global operator new and delete for the whole program so a test can count its heap
// allocations. The replaced new forms reach malloc through Allocate, which adds to the tally only
// while a Counter is alive, and the delete forms call free to match.
int g_active = 0;
size_t g_count = 0;

void* Allocate(std::size_t n) noexcept {
  if (g_active > 0) ++g_count;
  // malloc(0) may return null, which the throwing forms would take for exhausted memory.
  return std::malloc(n ? n : 1);
}
void* AllocateOrThrow(std::size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) {
  return AllocateOrThrow(n);
}
void* operator new[](std::size_t n) {
  return AllocateOrThrow(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return Allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return Allocate(n);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace test_alloc {
Counter::Counter() {
  ++g_active;
  // The tally is shared, so a nested Counter also restarts the outer one's count.
  g_count = 0;
}
Counter::~Counter() {
  --g_active;
}
size_t Counter::count() const {
  return g_count;
}
}  // namespace test_alloc
