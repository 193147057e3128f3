#include "engine/core/log.h"

#include <mutex>

namespace eng {
namespace {
struct LogState {
  std::mutex mutex;
  LogLevel minLevel = LogLevel::Info;
  bool quiet = false;
  bool capture = false;
  FILE* file = nullptr;
  std::vector<LogLine> captured;
};
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.quiet && level >= s.minLevel) fmt::print(stderr, "[{}] {}\n", LevelName(level), text);
  if (s.file) {
    fmt::print(s.file, "[{}] {}\n", LevelName(level), text);
    std::fflush(s.file);
  }
  if (s.capture) s.captured.push_back({level, std::string(text)});
}

void Log::SetMinLevel(LogLevel level) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.minLevel = level;
}
void Log::SetQuiet(bool quiet) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.quiet = quiet;
}

bool Log::OpenFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

void Log::SetCapture(bool on) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.capture = on;
  if (!on) s.captured.clear();
}

std::vector<LogLine> Log::TakeCaptured() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::vector<LogLine> out;
  out.swap(s.captured);
  return out;
}

}  // namespace eng
