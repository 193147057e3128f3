// Global operator new replacement that counts while a Counter is alive, and
// always per thread for fc_alloc_count.
#include "tests/support/alloc_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

// g++ sees the malloc-based operator new inlined against free() and warns;
// the pair is consistent, since both sides are replaced here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
int g_active = 0;
bool g_inHook = false;
size_t g_count = 0;
test_alloc::Hook g_hook = nullptr;
thread_local uint64_t t_made = 0;

void* Allocate(std::size_t n) noexcept {
  ++t_made;
  if (g_active > 0 && !g_inHook) {
    ++g_count;
    if (g_hook) {
      g_inHook = true;
      g_hook(n);
      g_inHook = false;
    }
  }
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
// Starting at 10 with 3 allocations before an inner Counter and 2 after, the inner one reports 2
// and this one 5.
Counter::Counter() : start_(g_count) {
  ++g_active;
}
Counter::~Counter() {
  --g_active;
}
size_t Counter::count() const {
  return g_count - start_;
}
void SetHook(Hook hook) {
  g_hook = hook;
}
void PrintBacktrace(std::size_t bytes, const char* when) {
  void* frames[24];
  int depth = backtrace(frames, 24);
  std::fprintf(stderr, "--- allocation of %zu bytes during %s\n", bytes, when);
  // Writes straight to the descriptor, without allocating strings for the symbols.
  backtrace_symbols_fd(frames, depth, STDERR_FILENO);
}
}  // namespace test_alloc

extern "C" uint64_t fc_alloc_count() {
  return t_made;
}
