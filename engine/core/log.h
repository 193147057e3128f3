// Logger with levels and channels: stderr, an optional log file, and a capture
// buffer the scenario runner drains into its state dumps. Every call is safe
// from any thread; a line is written whole, as "[level] channel: text".
// Writing never throws nor stops the game: a line that cannot be written
// (stderr closed, a full disk) is lost.
#pragma once
#include <fmt/format.h>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The subsystem a line belongs to ("prefs", "render", "battle"), shown before
// its text and named by --log-level. Only a string literal makes one, so
// passing it copies a view of static text and the engine needs no list of the
// game's subsystems.
class LogChannel {
 public:
  template <size_t N>
  consteval LogChannel(const char (&name)[N]) : name_(name, N - 1) {
    if (!IsValidName(name_)) throw "a log channel is a lower-case word: a-z, 0-9, '-' or '_'";
  }
  constexpr std::string_view name() const { return name_; }
  friend constexpr bool operator==(LogChannel a, LogChannel b) { return a.name_ == b.name_; }

  static constexpr size_t kMaxName = 24;
  static constexpr bool IsValidName(std::string_view s) {
    if (s.empty() || s.size() > kMaxName) return false;
    for (char c : s)
      if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return false;
    return true;
  }

 private:
  std::string_view name_;
};

struct LogLine {
  LogLevel level;
  LogChannel channel;
  std::string text;
};

class Log {
 public:
  // Text longer than this is cut, with the count of bytes left out: outside
  // input (a remote answer's keys) must not make a line of any length.
  static constexpr size_t kMaxLineBytes = 8192;
  static void Write(LogLevel level, LogChannel channel, std::string_view text);
  // Least level shown on stderr; file and capture take all.
  static void SetMinLevel(LogLevel level);
  // The same for one channel, over the general one; ClearChannelLevels drops
  // every such setting.
  static void SetChannelLevel(std::string_view channel, LogLevel level);
  static void ClearChannelLevels();
  // The log file grows to `maxBytes`, then moves to `path`.1 (replacing the
  // older one) and starts over, so the disk keeps the last 1-2 x maxBytes. A
  // file found over the cap keeps only its last `maxBytes` as `path`.1.
  static constexpr size_t kDefaultMaxFileBytes = size_t(4) << 20;
  static bool OpenFile(const std::string& path, size_t maxBytes = kDefaultMaxFileBytes);
  static void CloseFile();
  static void SetQuiet(bool quiet);  // no stderr (tests)
  static void SetCapture(bool on);
  // Lines written since the last call (capture must be on).
  static std::vector<LogLine> TakeCaptured();
  static const char* LevelName(LogLevel level);
  // Reads "debug", "info", "warning" or "error"; false for anything else.
  static bool ParseLevel(std::string_view name, LogLevel& level);
  // Called with every error line after it is written, on the writing thread
  // and outside the logger's lock (it may log); empty clears it.
  using ErrorHook = std::function<void(LogChannel, std::string_view)>;
  static void SetErrorHook(ErrorHook hook);
};

template <class... A>
void LogDebug(LogChannel c, fmt::format_string<A...> f, A&&... a) {
  Log::Write(LogLevel::Debug, c, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogInfo(LogChannel c, fmt::format_string<A...> f, A&&... a) {
  Log::Write(LogLevel::Info, c, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogWarning(LogChannel c, fmt::format_string<A...> f, A&&... a) {
  Log::Write(LogLevel::Warning, c, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogError(LogChannel c, fmt::format_string<A...> f, A&&... a) {
  Log::Write(LogLevel::Error, c, fmt::format(f, std::forward<A>(a)...));
}

}  // namespace eng
