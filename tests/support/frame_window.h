// Reading a run's --frame-stats file: the frames between two state dumps of
// its script. Each record is [ms, allocations, draw calls, engine frame,
// CPU ms, blits, view moved (0 or 1), triangles].
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json/json.h"

namespace test_support {

struct FrameRecord {
  int64_t frame = 0;  // the engine's frame count after it, as in state dumps
  int64_t allocations = 0, draws = 0, blits = 0;
  bool viewMoved = false;
  int64_t triangles = 0;
};

struct FrameStatsFile {
  bool allocationsCounted = false;
  std::vector<FrameRecord> frames;
};

// False when the file is missing or not frame stats.
inline bool ReadFrameStats(const std::string& path, FrameStatsFile& out) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = eng::ParseJson(text.str());
  if (!parsed.ok() || !parsed.value().contains("frames")) return false;
  const eng::Json& stats = parsed.value();
  out.allocationsCounted = stats.value("allocsCounted", false);
  for (const eng::Json& f : stats["frames"])
    out.frames.push_back({f.at(3).get<int64_t>(), f.at(1).get<int64_t>(), f.at(2).get<int64_t>(),
                          f.size() > 5 ? f.at(5).get<int64_t>() : 0,
                          f.size() > 6 && f.at(6).get<int64_t>() != 0,
                          f.size() > 7 ? f.at(7).get<int64_t>() : 0});
  return true;
}

// The frames run after the dump at engine frame `from` up to the one at
// `to`: a dump step writes before the frame it runs in, so that frame's
// record (from + 1) holds the dump's own work and is left out.
inline std::vector<FrameRecord> FramesBetween(const FrameStatsFile& stats, int64_t from,
                                              int64_t to) {
  std::vector<FrameRecord> out;
  for (const FrameRecord& f : stats.frames)
    if (f.frame > from + 1 && f.frame <= to) out.push_back(f);
  return out;
}

}  // namespace test_support
