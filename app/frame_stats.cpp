// Frame records for the frame benchmark. The allocation count comes from the
// counting preload (tools/bare_window/alloc_count.c) when the run has it.
#include "app/frame_stats.h"

#include <dlfcn.h>
#include <time.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/json/json.h"

namespace app {

namespace {
// Frames kept; reserved up front so recording allocates nothing per frame.
constexpr size_t kMaxFrames = 200000;

// The time is summed over all threads of the process, so a frame's CPU time can exceed its wall
// time.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
}  // namespace

bool FrameStats::Open(const std::string& path, std::string& error) {
  // Opening the file now makes a bad path fail at start-up instead of at exit. It also empties an
  // earlier result.
  std::ofstream probe(path, std::ios::trunc);
  if (!probe) {
    error = "cannot write the file";
    return false;
  }
  // Set only after the probe succeeds, since a non-empty path is what switches recording on.
  path_ = path;
  frames_.reserve(kMaxFrames);
  // The lookup gives null when no loaded library exports the counter; allocations are then
  // recorded as 0 and "allocsCounted" is false.
  allocCount_ = reinterpret_cast<uint64_t (*)()>(dlsym(RTLD_DEFAULT, "fc_alloc_count"));
  if (allocCount_) lastAllocs_ = allocCount_();
  return true;
}

void FrameStats::OnFrame(const std::string& activeScene, uint64_t frameCount,
                         const eng::DrawCounts& gpu) {
  if (path_.empty()) return;
  const auto now = std::chrono::steady_clock::now();
  if (activeScene != lastScene_) {
    lastScene_ = activeScene;
    bool seen = false;
    // Returning to a scene keeps its first time. The search runs only when the scene changes, not
    // on every frame.
    for (const auto& [scene, ns] : firstFrames_) seen = seen || scene == activeScene;
    if (!seen)
      firstFrames_.emplace_back(activeScene,
                                std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count());
  }
  const uint64_t allocs = allocCount_ ? allocCount_() : 0;
  const double cpuMs = ProcessCpuMs();
  // A record is the difference between two calls, so the first call only sets the baselines: calls
  // at 100 ms and 116.5 ms give one frame of 16.5 ms. Past the limit, new frames are dropped.
  if (started_ && frames_.size() < kMaxFrames)
    frames_.push_back({frameCount, std::chrono::duration<float, std::milli>(now - last_).count(),
                       float(cpuMs - lastCpuMs_), uint32_t(allocs - lastAllocs_),
                       uint32_t(gpu.drawCalls), uint32_t(gpu.blits), uint32_t(gpu.triangles),
                       gpu.viewMoved});
  started_ = true;
  last_ = now;
  lastCpuMs_ = cpuMs;
  lastAllocs_ = allocs;
}

void FrameStats::Write() {
  if (path_.empty()) return;
  eng::Json frames = eng::Json::array();
  // Frames are written as plain arrays without names, so whoever reads them depends on this exact
  // order; viewMoved becomes 0 or 1.
  for (const Frame& f : frames_)
    frames.push_back(
        {f.ms, f.allocs, f.draws, f.frame, f.cpuMs, f.blits, int(f.viewMoved), f.triangles});
  eng::Json first = eng::Json::object();
  for (const auto& [scene, ns] : firstFrames_) first[scene] = ns;
  eng::Json out = {{"firstFrameUnixNs", std::move(first)},
                   {"allocsCounted", allocCount_ != nullptr},
                   {"frames", std::move(frames)}};
  std::ofstream file(path_, std::ios::trunc);
  file << eng::DumpJson(out) << "\n";
  if (!file) eng::LogError("app", "--frame-stats: cannot write '{}'", path_);
}

}  // namespace app
