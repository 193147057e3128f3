#include "engine/prefs/internal/commit_failures.h"

#include "engine/core/log.h"

namespace eng {

void CommitFailures::Failed(double now, const std::string& path, const std::string& why) {
  ++total_;
  if (!failing_) {
    failing_ = true;
    unlogged_ = 0;
    lastLine_ = now;
    LogError("prefs", "commit to '{}' failed ({}); changes kept for the next try", path, why);
    return;
  }
  ++unlogged_;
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
  total_ = 0;
  unlogged_ = 0;
}

}  // namespace eng
