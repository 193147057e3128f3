// Playing a replay or report file back: its header (version, seed, start
// snapshot) and its frames, fed into the engine one by one.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/json.h"

namespace app {

struct ReplayFile {
  eng::Json header;
  std::vector<eng::Json> frames;  // complete frames, in order
};

// Reads `path`; a last line cut short by a crash is dropped with a log line.
// False with a reason when the file is no replay at all.
bool LoadReplay(const std::string& path, ReplayFile& out, std::string& error);

// Feeds a loaded replay into the current engine.
class ReplayPlayer {
 public:
  explicit ReplayPlayer(ReplayFile file) : file_(std::move(file)) {}
  const eng::Json& header() const { return file_.header; }
  size_t frameCount() const { return file_.frames.size(); }

  // Main thread, after the preference store is installed and before the
  // first scene: the recorded preferences and clock.
  void RestoreSnapshot();
  // True while frames are left; `index` counts frames played.
  bool HasFrame(int64_t index) const { return index >= 0 && size_t(index) < file_.frames.size(); }
  // Main thread, right before Engine::Step of frame `index`: feeds its
  // events and app state, sets its clock; returns its duration.
  double BeginFrame(int64_t index);

 private:
  ReplayFile file_;
  bool paused_ = false;  // as recorded; a session starts in the foreground
};

}  // namespace app
