// Reporting of failed preference commits (internal to engine/prefs). A store
// that cannot write (read-only file, full disk, a database locked by another
// process) fails at every frame end; the log gets the first failure at once,
// then at most one line per kRepeatSeconds with the count, and one line when
// commits work again.
#pragma once
#include <cstdint>
#include <string>

namespace eng {

class CommitFailures {
 public:
  static constexpr double kRepeatSeconds = 10;

  // While another process holds the database every try waits out SQLite's
  // busy timeout: the frame-end commits then come at growing intervals.
  static constexpr double kFirstLockedWait = 0.5, kMaxLockedWait = 8;

  // A commit to `path` failed for `why` at `now` (monotonic seconds);
  // `locked`: because another process holds the database.
  void Failed(double now, const std::string& path, const std::string& why, bool locked = false);
  // Whether a frame-end commit should try at `now` (an explicit flush always does).
  bool Due(double now) const { return now >= nextTry_; }
  // A commit to `path` worked; ends a run of failures.
  void Succeeded(const std::string& path);
  bool failing() const { return failing_; }

 private:
  bool failing_ = false;
  int64_t total_ = 0;     // failures in the current run of failures
  int64_t unlogged_ = 0;  // failures since the last line
  double lastLine_ = 0;
  double lockedWait_ = 0;  // 0 unless locked
  double nextTry_ = 0;
};

}  // namespace eng
