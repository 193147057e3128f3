// The baseline of the frame benchmark: the least an SDL2 + GL 3.3 program
// does per frame (events, clear, swap, no vsync), with the same --frame-stats
// output as the game so tools/bench_window.py compares like with like.
//
//   bare_window [--window WxH] [--frames N] [--frame-stats FILE]
#include <SDL.h>
#include <dlfcn.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Defined ahead of SDL_opengl.h because that header tests it when deciding whether to declare
// extension prototypes.
#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

namespace {

// Differences between two samples taken just after consecutive swaps, so each covers one whole
// pass of the loop.
struct Frame {
  float ms, cpuMs;
  unsigned allocs;
};

// Sums CPU time over all threads of the process, so work on driver threads counts and a frame's
// cpuMs can exceed its ms.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Each side must be 1 to 16384. w and h may be overwritten even when this returns false; main then
// exits with the usage text.
bool ParseSize(const char* text, int& w, int& h) {
  return std::sscanf(text, "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

}  // namespace

int main(int argc, char** argv) {
  int width = 540, height = 1170;
  long frames = 300;
  std::string statsPath;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    // A missing or rejected value falls through to the usage branch: "--frames 0" stores 0 in
    // frames, fails the > 0 test and returns 2.
    if (a == "--window" && v && ParseSize(v, width, height)) {
      ++i;
    } else if (a == "--frames" && v && (frames = std::strtol(v, nullptr, 10)) > 0) {
      ++i;
    } else if (a == "--frame-stats" && v) {
      statsPath = v;
      ++i;
    } else {
      std::fprintf(stderr, "usage: bare_window [--window WxH] [--frames N] [--frame-stats FILE]\n");
      return 2;
    }
  }
  // Null unless the counting library is loaded, so every call below is guarded and the counts stay
  // 0 without it.
  auto allocCount = reinterpret_cast<unsigned long (*)()>(dlsym(RTLD_DEFAULT, "fc_alloc_count"));
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: no display (%s)\n", SDL_GetError());
    return 1;
  }
  // SDL applies these when the window and context are created, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "bare_window: no GL 3.3 context (%s)\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(0);
  std::vector<Frame> records;
  // Reserved up front so that push_back never allocates inside the loop and adds to the counts
  // being measured.
  records.reserve(size_t(frames));
  long long firstFrameUnixNs = 0;
  auto last = std::chrono::steady_clock::now();
  // This is call 0 of the counter and frame f makes call f + 1, so FC_ALLOC_TRACE=10:20 traces
  // frames 10 to 19.
  unsigned long lastAllocs = allocCount ? allocCount() : 0;
  double lastCpu = ProcessCpuMs();
  for (long f = 0; f < frames; ++f) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    glClearColor(0.1f, 0.1f, 0.12f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    const auto now = std::chrono::steady_clock::now();
    const unsigned long allocs = allocCount ? allocCount() : 0;
    const double cpu = ProcessCpuMs();
    // Frame 0 gives only a Unix timestamp, which steady_clock cannot supply, so 300 frames leave
    // 299 records.
    if (f == 0)
      firstFrameUnixNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    else
      records.push_back({std::chrono::duration<float, std::milli>(now - last).count(),
                         float(cpu - lastCpu), unsigned(allocs - lastAllocs)});
    last = now;
    lastCpu = cpu;
    lastAllocs = allocs;
  }
  if (!statsPath.empty()) {
    FILE* out = std::fopen(statsPath.c_str(), "w");
    if (!out) {
      std::fprintf(stderr, "bare_window: cannot write '%s'\n", statsPath.c_str());
      return 2;
    }
    std::fprintf(out, "{\"firstFrameUnixNs\":{\"bare\":%lld},\"allocsCounted\":%s,\"frames\":[",
                 firstFrameUnixNs, allocCount ? "true" : "false");
    // Each row is ms, allocations, a constant 0, frame number, CPU ms; i + 1 equals the loop's f
    // because frame 0 has no record.
    for (size_t i = 0; i < records.size(); ++i)
      std::fprintf(out, "%s[%.4f,%u,0,%zu,%.4f]", i ? "," : "", double(records[i].ms),
                   records[i].allocs, i + 1, double(records[i].cpuMs));
    std::fprintf(out, "]}\n");
    std::fclose(out);
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
