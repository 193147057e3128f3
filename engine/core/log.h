// Logger with levels: stderr, an optional log file, and a capture buffer the
// scenario runner drains into its state dumps. Every call is safe from any
// thread; a line is written whole.
#pragma once
#include <fmt/format.h>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Write(LogLevel level, std::string_view text);
  static void SetMinLevel(LogLevel level);  // stderr only; file and capture take all
  // The log file grows to `maxBytes`, then moves to `path`.1 (replacing the
  // older one) and starts over, so the disk keeps the last 1-2 x maxBytes.
  static constexpr size_t kDefaultMaxFileBytes = size_t(4) << 20;
  static bool OpenFile(const std::string& path, size_t maxBytes = kDefaultMaxFileBytes);
  static void CloseFile();
  static void SetQuiet(bool quiet);  // no stderr (tests)
  static void SetCapture(bool on);
  // Lines written since the last call (capture must be on).
  static std::vector<LogLine> TakeCaptured();
  static const char* LevelName(LogLevel level);
  // Called with every error line after it is written, on the writing thread
  // and outside the logger's lock (it may log); empty clears it.
  static void SetErrorHook(std::function<void(std::string_view)> hook);
};

template <class... A>
void LogDebug(fmt::format_string<A...> f, A&&... a) {
  Log::Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogInfo(fmt::format_string<A...> f, A&&... a) {
  Log::Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogWarning(fmt::format_string<A...> f, A&&... a) {
  Log::Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogError(fmt::format_string<A...> f, A&&... a) {
  Log::Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}

}  // namespace eng
