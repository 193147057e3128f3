// Counts every heap allocation of a process (malloc, calloc, realloc and the
// aligned forms, so operator new and the GL driver count too), for the frame
// benchmark: LD_PRELOAD=libfc_alloc_count.so. A program finds the count
// through dlsym(RTLD_DEFAULT, "fc_alloc_count"); without the preload there
// is no such symbol and nothing is counted.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdatomic.h>
#include <stddef.h>
#include <stdint.h>
#include <string.h>

static atomic_uint_fast64_t g_count;

static void* (*real_malloc)(size_t);
static void* (*real_calloc)(size_t, size_t);
static void* (*real_realloc)(void*, size_t);
static void* (*real_memalign)(size_t, size_t);
static void* (*real_aligned_alloc)(size_t, size_t);
static int (*real_posix_memalign)(void**, size_t, size_t);
static void (*real_free)(void*);

// dlsym itself may call calloc before the real one is known: serve it here.
static _Alignas(16) unsigned char g_boot[4096];
static size_t g_bootUsed;
static int g_resolving;

static void* BootAlloc(size_t n) {
  n = (n + 15) & ~(size_t)15;
  if (g_bootUsed + n > sizeof g_boot) return NULL;
  void* p = g_boot + g_bootUsed;
  g_bootUsed += n;
  return p;
}

static int IsBoot(const void* p) {
  return (const unsigned char*)p >= g_boot && (const unsigned char*)p < g_boot + sizeof g_boot;
}

static void Resolve(void) {
  if (real_malloc || g_resolving) return;
  g_resolving = 1;
  real_calloc = dlsym(RTLD_NEXT, "calloc");
  real_malloc = dlsym(RTLD_NEXT, "malloc");
  real_realloc = dlsym(RTLD_NEXT, "realloc");
  real_memalign = dlsym(RTLD_NEXT, "memalign");
  real_aligned_alloc = dlsym(RTLD_NEXT, "aligned_alloc");
  real_posix_memalign = dlsym(RTLD_NEXT, "posix_memalign");
  real_free = dlsym(RTLD_NEXT, "free");
  g_resolving = 0;
}

static void Count(void) {
  atomic_fetch_add_explicit(&g_count, 1, memory_order_relaxed);
}

uint64_t fc_alloc_count(void) {
  return atomic_load_explicit(&g_count, memory_order_relaxed);
}

void* malloc(size_t n) {
  Resolve();
  if (!real_malloc) return BootAlloc(n);
  Count();
  return real_malloc(n);
}

void* calloc(size_t n, size_t size) {
  Resolve();
  if (!real_calloc) {
    void* p = BootAlloc(n * size);
    if (p) memset(p, 0, n * size);
    return p;
  }
  Count();
  return real_calloc(n, size);
}

void* realloc(void* p, size_t n) {
  Resolve();
  if (IsBoot(p)) {
    // Boot blocks are small and never freed; copy what fits of the old one.
    size_t room = (size_t)(g_boot + sizeof g_boot - (unsigned char*)p);
    void* q = malloc(n);
    if (q) memcpy(q, p, n < room ? n : room);
    return q;
  }
  Count();
  return real_realloc(p, n);
}

void* memalign(size_t align, size_t n) {
  Resolve();
  Count();
  return real_memalign(align, n);
}

void* aligned_alloc(size_t align, size_t n) {
  Resolve();
  Count();
  return real_aligned_alloc(align, n);
}

int posix_memalign(void** out, size_t align, size_t n) {
  Resolve();
  Count();
  return real_posix_memalign(out, align, n);
}

void free(void* p) {
  if (!p || IsBoot(p)) return;
  Resolve();
  real_free(p);
}
