// LoadRetry: paces the reloads of one ad format after failed loads. The wait
// grows from kFirstDelaySeconds, doubling up to kMaxDelaySeconds, and the log
// gets the first failure and then a count at each doubling, not a line per
// try. A failed load is what a network without fill (or offline) returns, so
// it is a warning: never an error line, never a bug report.
#pragma once
#include <string>

class LoadRetry {
 public:
  explicit LoadRetry(const char* format) : format_(format) {}

  // A load failed with `error`: the seconds to wait before the next try.
  double Failed(const std::string& error);
  // A load filled: the next failure starts from the first delay again.
  void Loaded();
  int failures() const { return failures_; }

  static constexpr double kFirstDelaySeconds = 1;
  static constexpr double kMaxDelaySeconds = 60;

 private:
  const char* format_;
  int failures_ = 0;
};
