// Playing a replay or report file back: its header (version, seed, start
// snapshot) and its frames, fed into the engine one by one.
#pragma once
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/json.h"

namespace app {

class ReplayRemoteConfig;

struct ReplayFile {
  eng::Json header;
  std::vector<eng::Json> frames;  // complete frames, in order
};

// Reads `path`; a last line cut short by a crash is dropped with a log line.
// False with a reason (naming the line and field) when the file is no replay
// or has a line the player cannot read.
bool LoadReplay(const std::string& path, ReplayFile& out, std::string& error);
// The same from a stream (the fuzz target).
bool ParseReplay(std::istream& in, ReplayFile& out, std::string& error);

// Feeds a loaded replay into the current engine.
class ReplayPlayer {
 public:
  explicit ReplayPlayer(ReplayFile file);
  ~ReplayPlayer();
  const eng::Json& header() const { return file_.header; }
  const std::vector<eng::Json>& frames() const { return file_.frames; }
  size_t frameCount() const { return file_.frames.size(); }

  // Runner, before the first scene: the remote-settings client that answers
  // from the file (install it; this player feeds it while it lives), and the
  // host's resize, so a window follows the recorded screen size.
  std::unique_ptr<ReplayRemoteConfig> MakeRemoteConfig();
  void SetResize(std::function<void(int, int)> resize) { resize_ = std::move(resize); }

  // Main thread, after the preference store is installed and before the
  // first scene: the recorded preferences and clock.
  void RestoreSnapshot();
  // True while frames are left; `index` counts frames played.
  bool HasFrame(int64_t index) const { return index >= 0 && size_t(index) < file_.frames.size(); }
  // Main thread, right before Engine::Step of frame `index`: feeds its
  // events, app state and screen size, the remote settings' answers, sets its
  // clock; returns its duration.
  double BeginFrame(int64_t index);

 private:
  ReplayFile file_;
  bool paused_ = false;                     // as recorded; a session starts in the foreground
  int screenWidth_ = 0, screenHeight_ = 0;  // as recorded; 0 until the first frame
  ReplayRemoteConfig* remote_ = nullptr;    // owned by the installed client slot
  std::function<void(int, int)> resize_;
};

}  // namespace app
