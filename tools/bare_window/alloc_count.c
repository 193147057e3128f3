// Counts every heap allocation of a process (malloc, calloc, realloc and the
// aligned forms, so operator new and the GL driver count too), for the frame
// benchmark: LD_PRELOAD=libfc_alloc_count.so. A program finds the count
// through dlsym(RTLD_DEFAULT, "fc_alloc_count"); without the preload there
// is no such symbol and nothing is counted.
//
// Where do they come from? FC_ALLOC_TRACE=FROM:TO[:FILE] records the call
// stack of every allocation made between the FROM-th and the TO-th call of
// fc_alloc_count (a program that asks once a frame traces those frames) and
// writes the stacks at exit, most frequent first, to FILE (default stderr):
// count, thread ("main" is the one asking for the count), then one
// "module +0xOFFSET" line per frame, for `addr2line -f -C -e MODULE OFFSET`.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static atomic_uint_fast64_t g_count;

// Tracing -----------------------------------------------------------------------------

enum { kDepth = 20, kSlots = 8192 };

struct Stack {
  uint64_t count;
  uint32_t hash;
  int depth;
  int mainThread;
  void* frames[kDepth];
  // Where each frame was, looked up when the stack is first seen: a driver
  // may be unloaded before exit.
  short module[kDepth];
  uintptr_t offset[kDepth];
};

enum { kModules = 128 };
static char g_modules[kModules][256];
static const void* g_moduleBase[kModules];
static int g_moduleCount;

// Index of the module holding `addr` (-1 unknown); under g_stacksLock.
static int ModuleOf(const void* addr, uintptr_t* offset) {
  Dl_info info;
  if (!dladdr(addr, &info) || !info.dli_fbase) return -1;
  *offset = (uintptr_t)addr - (uintptr_t)info.dli_fbase;
  for (int i = 0; i < g_moduleCount; ++i)
    if (g_moduleBase[i] == info.dli_fbase) return i;
  if (g_moduleCount == kModules) return -1;
  g_moduleBase[g_moduleCount] = info.dli_fbase;
  snprintf(g_modules[g_moduleCount], sizeof g_modules[0], "%s",
           info.dli_fname && info.dli_fname[0] ? info.dli_fname : "/proc/self/exe");
  return g_moduleCount++;
}

static struct Stack g_stacks[kSlots];
static atomic_flag g_stacksLock = ATOMIC_FLAG_INIT;
static long g_traceFrom = -1, g_traceTo = -1;
static char g_tracePath[512];
static atomic_long g_askCount;  // calls of fc_alloc_count
static atomic_int g_tracing;
static atomic_uint_fast64_t g_traced, g_dropped;
static pthread_t g_mainThread;
static __thread int t_inTrace;

static void ReadTraceSetting(void) {
  const char* s = getenv("FC_ALLOC_TRACE");
  if (!s) return;
  char* end = NULL;
  long from = strtol(s, &end, 10);
  if (!end || *end != ':') return;
  long to = strtol(end + 1, &end, 10);
  if (to <= from || from < 0) return;
  if (end && *end == ':') snprintf(g_tracePath, sizeof g_tracePath, "%s", end + 1);
  g_traceFrom = from;
  g_traceTo = to;
}

static void Trace(void) {
  if (t_inTrace) return;
  t_inTrace = 1;  // backtrace may allocate (it loads its unwinder once)
  void* frames[kDepth + 2];
  int n = backtrace(frames, kDepth + 2);
  // Drop this function and the allocator it was called from.
  int skip = n > 2 ? 2 : n;
  uint32_t h = 2166136261u;
  for (int i = skip; i < n; ++i) h = (h ^ (uint32_t)(uintptr_t)frames[i]) * 16777619u;
  int isMain = pthread_equal(pthread_self(), g_mainThread);
  h ^= (uint32_t)isMain;
  while (atomic_flag_test_and_set_explicit(&g_stacksLock, memory_order_acquire)) {
  }
  for (uint32_t probe = 0; probe < kSlots; ++probe) {
    struct Stack* st = &g_stacks[(h + probe) % kSlots];
    if (st->count == 0) {
      st->hash = h;
      st->depth = n - skip;
      st->mainThread = isMain;
      memcpy(st->frames, frames + skip, sizeof(void*) * (size_t)(n - skip));
      for (int k = 0; k < st->depth; ++k)
        st->module[k] = (short)ModuleOf(st->frames[k], &st->offset[k]);
    } else if (st->hash != h || st->depth != n - skip || st->mainThread != isMain ||
               memcmp(st->frames, frames + skip, sizeof(void*) * (size_t)(n - skip)) != 0) {
      continue;
    }
    ++st->count;
    atomic_fetch_add(&g_traced, 1);
    atomic_flag_clear_explicit(&g_stacksLock, memory_order_release);
    t_inTrace = 0;
    return;
  }
  atomic_fetch_add(&g_dropped, 1);
  atomic_flag_clear_explicit(&g_stacksLock, memory_order_release);
  t_inTrace = 0;
}

static int ByCount(const void* a, const void* b) {
  uint64_t x = ((const struct Stack*)a)->count, y = ((const struct Stack*)b)->count;
  return x < y ? 1 : x > y ? -1 : 0;
}

__attribute__((destructor)) static void WriteTrace(void) {
  // Only the program that asked for counts (not, say, a display server started beside it).
  if (g_traceFrom < 0 || atomic_load(&g_askCount) == 0) return;
  atomic_store(&g_tracing, 0);
  t_inTrace = 1;
  int fd = g_tracePath[0] ? open(g_tracePath, O_WRONLY | O_CREAT | O_TRUNC, 0644) : 2;
  if (fd < 0) return;
  qsort(g_stacks, kSlots, sizeof g_stacks[0], ByCount);
  long frames = g_traceTo - g_traceFrom;
  dprintf(fd, "fc_alloc_count trace: %llu allocations over %ld frames (%llu not kept)\n",
          (unsigned long long)atomic_load(&g_traced), frames,
          (unsigned long long)atomic_load(&g_dropped));
  for (int i = 0; i < kSlots && g_stacks[i].count; ++i) {
    const struct Stack* st = &g_stacks[i];
    dprintf(fd, "\n%llu (%.2f a frame) %s\n", (unsigned long long)st->count,
            (double)st->count / (double)frames, st->mainThread ? "main" : "other thread");
    for (int k = 0; k < st->depth; ++k) {
      if (st->module[k] >= 0)
        dprintf(fd, "  %s +0x%lx\n", g_modules[st->module[k]], (unsigned long)st->offset[k]);
      else
        dprintf(fd, "  ? %p\n", st->frames[k]);
    }
  }
  if (fd != 2) close(fd);
}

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
  ReadTraceSetting();
  g_resolving = 0;
}

static void Count(void) {
  atomic_fetch_add_explicit(&g_count, 1, memory_order_relaxed);
  if (atomic_load_explicit(&g_tracing, memory_order_relaxed)) Trace();
}

uint64_t fc_alloc_count(void) {
  if (g_traceFrom >= 0) {
    long asked = atomic_fetch_add(&g_askCount, 1);
    if (asked == 0) g_mainThread = pthread_self();
    atomic_store(&g_tracing, asked >= g_traceFrom && asked < g_traceTo);
  }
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
