// Captures log lines for one test and answers "was this logged?".
#pragma once
#include <string>

#include "engine/core/log.h"
#include "tests/support/log_text.h"

struct LogProbe {
  LogProbe() {
    eng::Log::SetQuiet(true);
    eng::Log::SetCapture(true);
  }
  ~LogProbe() {
    eng::Log::SetCapture(false);
    eng::Log::SetQuiet(false);
  }
  // True when a line at `level` containing `part` as shown ("channel: text")
  // was written since the last call.
  bool Saw(eng::LogLevel level, const std::string& part) {
    for (auto& l : eng::Log::TakeCaptured()) lines.push_back(l);
    for (auto& l : lines)
      if (l.level == level && test_support::Shown(l).find(part) != std::string::npos) return true;
    return false;
  }
  void Clear() {
    eng::Log::TakeCaptured();
    lines.clear();
  }
  std::vector<eng::LogLine> lines;
};
