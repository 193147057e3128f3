// The session's own record: the start snapshot and, per frame, its duration,
// the pointer events, app-state and screen-size changes fed into it, and what
// other parts note in it (the remote settings' answers). Written as JSON Lines
// to --record FILE (flushed every frame, so a crash leaves every finished
// frame), and always kept for the last 60 s in memory, written to
// <data dir>/reports/ on an error line or a fatal signal (the newest 20
// reports are kept there across sessions). A frame without
// notes is written without allocating: its line is formatted into a reused
// buffer and kept in a reused ring.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "app/replay/frame_ring.h"
#include "engine/json/json.h"

namespace app {

// Format version of replay files; a reader refuses others.
inline constexpr int kReplayFormat = 1;
// Seconds of frames a report keeps.
inline constexpr double kReportSeconds = 60;

class SessionRecorder {
 public:
  SessionRecorder() = default;
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // Main thread, once the start state is in place: the header line, and
  // where reports go (created now; empty: no reports).
  void Start(eng::Json header, const std::string& reportsDir, const std::string& logPath);
  // --record, before Start: the file the whole session is written to (the
  // header goes in at Start); false with a reason.
  bool OpenFile(const std::string& path, std::string& error);
  // Main thread, right before Engine::Step: the frame's duration and what
  // was fed for it.
  void BeginFrame(int64_t index, double dt);
  // Main thread, after Engine::Step: completes the frame and writes it.
  void EndFrame();
  // Main thread: appends `note` to the array `key` of this frame's line (of
  // the next frame's when none runs). A key of the frame's own fields is
  // refused with a warning.
  void Note(const std::string& key, eng::Json note);
  // Any thread: write a report at the end of this frame (at once when no
  // frame runs); `channel` is the log channel of the line that asked.
  void RequestReport(std::string channel, std::string reason);
  // Main thread, at exit: writes reports still asked for, closes the file.
  void Finish();
  // Fatal signals write the in-memory frames with write(2) before the
  // default action; for the one recorder that runs.
  void InstallCrashHandler();

  // Path of the last report written (tests, log lines).
  const std::string& lastReport() const { return lastReport_; }

 private:
  void WriteReports();
  struct Cause {
    std::string channel, reason;
  };
  void WriteReport(const Cause& cause);
  // The frame's line into line_, keys in the order Json::dump() gives them.
  void FormatFrame(int64_t clock);

  bool started_ = false;
  std::string headerLine_;  // without the newline
  eng::Json header_;
  std::string reportsDir_;
  int fd_ = -1;  // --record
  bool inFrame_ = false;
  int64_t frameIndex_ = 0;
  double frameDt_ = 0;
  std::string input_;  // the frame's pointer events, as the "in" array's items
  bool pauseChanged_ = false, screenChanged_ = false;
  bool paused_ = false;
  int screenWidth_ = 0, screenHeight_ = 0;
  eng::Json notes_ = eng::Json::object();  // of this frame, or of the next between frames
  std::string line_;                       // the frame's line with its newline
  FrameRing ring_{kReportSeconds};
  std::mutex pendingMutex_;
  std::vector<Cause> pending_;
  std::atomic<bool> hasPending_{false};
  int reportsWritten_ = 0;
  bool writingReport_ = false;
  std::string lastReport_;
};

}  // namespace app
