// --frame-stats: what each frame of a run cost (wall time, CPU time, draw
// calls, triangles and blits, heap allocations, whether the view moved) and when the first frame of
// each scene was shown, written as one JSON file at exit for the frame benchmark
// (tools/bench_window.py).
#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/host/host.h"

namespace app {

class FrameStats {
 public:
  // The runner, at start-up with the --frame-stats path; false with a reason.
  bool Open(const std::string& path, std::string& error);
  bool isOpen() const { return !path_.empty(); }
  // The runner, after every shown frame.
  void OnFrame(const std::string& activeScene, uint64_t frameCount, const eng::DrawCounts& gpu);
  // The runner, at exit.
  void Write();

 private:
  struct Frame {
    uint64_t frame;  // the engine's frame count, as in state dumps
    float ms;
    float cpuMs;  // of every thread of the process (the driver's too)
    uint32_t allocs;
    uint32_t draws;
    uint32_t blits;  // framebuffer copies
    uint32_t triangles;
    bool viewMoved;  // the 3D view moved since the frame before (a glide)
  };
  std::string path_, lastScene_;
  // Wall-clock time (ns since the epoch) of each scene's first shown frame.
  std::vector<std::pair<std::string, int64_t>> firstFrames_;
  std::vector<Frame> frames_;
  std::chrono::steady_clock::time_point last_;
  double lastCpuMs_ = 0;
  bool started_ = false;
  uint64_t lastAllocs_ = 0;
  uint64_t (*allocCount_)() = nullptr;
};

}  // namespace app
