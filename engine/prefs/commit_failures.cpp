/*
 * Turns a run of failed commits into a few log lines and, for a locked database, growing pauses.
 * Failed sets the time that Due compares against, and Succeeded resets the run.
 */
#include "engine/prefs/internal/commit_failures.h"

#include <algorithm>

#include "engine/core/log.h"

namespace eng {

void CommitFailures::Failed(double now, const std::string& path, const std::string& why,
                            bool locked) {
  ++total_;
  // Repeated locks wait 0.5, 1, 2, 4, then 8 s; any other failure drops the wait to 0, so the next
  // frame may try again.
  lockedWait_ = !locked           ? 0
                : lockedWait_ > 0 ? std::min(lockedWait_ * 2, kMaxLockedWait)
                                  : kFirstLockedWait;
  nextTry_ = now + lockedWait_;
  if (!failing_) {
    failing_ = true;
    unlogged_ = 0;
    lastLine_ = now;
    LogError("prefs", "commit to '{}' failed ({}); changes kept for the next try", path, why);
    return;
  }
  ++unlogged_;
  // After a first failure at 0 s, ones at 3 and 9 s are only counted; one at 10 s logs 3 more.
  if (now - lastLine_ < kRepeatSeconds) return;
  LogError("prefs", "commits to '{}' still failing ({}): {} more failed in the last {:.0f} s", path,
           why, unlogged_, now - lastLine_);
  unlogged_ = 0;
  lastLine_ = now;
}

void CommitFailures::Succeeded(const std::string& path) {
  if (!failing_) return;
  LogInfo("prefs", "commits to '{}' work again after {} failed", path, total_);
  failing_ = false;
  lockedWait_ = 0;
  nextTry_ = 0;
  total_ = 0;
  unlogged_ = 0;
}

}  // namespace eng
