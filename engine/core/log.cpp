#include "engine/core/log.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

namespace eng {
namespace {
struct LogState {
  std::mutex mutex;
  LogLevel minLevel = LogLevel::Info;
  std::vector<std::pair<std::string, LogLevel>> channelLevels;
  bool quiet = false;
  bool capture = false;
  FILE* file = nullptr;
  std::string path;
  size_t fileBytes = 0;
  size_t maxFileBytes = 0;
  std::vector<LogLine> captured;
  std::shared_ptr<const Log::ErrorHook> errorHook;
};
LogState& State() {
  static LogState s;
  return s;
}
// Moves a full log file to path.1 and starts a fresh one (mutex held).
void Rotate(LogState& s) {
  std::fclose(s.file);
  const std::string old = s.path + ".1";
  std::rename(s.path.c_str(), old.c_str());
  s.file = std::fopen(s.path.c_str(), "w");
  s.fileBytes = 0;
  if (!s.file) return;
  const std::string note = fmt::format("[info] log: earlier lines are in {}\n", old);
  std::fputs(note.c_str(), s.file);
  s.fileBytes = note.size();
}
void WriteLocked(LogState& s, LogLevel level, LogChannel channel, std::string_view text);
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

bool Log::ParseLevel(std::string_view name, LogLevel& level) {
  for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
    if (name == LevelName(l)) {
      level = l;
      return true;
    }
  return false;
}

void Log::Write(LogLevel level, LogChannel channel, std::string_view text) {
  LogState& s = State();
  std::shared_ptr<const ErrorHook> hook;
  {
    std::lock_guard lock(s.mutex);
    WriteLocked(s, level, channel, text);
    if (level == LogLevel::Error) hook = s.errorHook;
  }
  if (hook) (*hook)(channel, text);
}

void Log::SetErrorHook(ErrorHook hook) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.errorHook = hook ? std::make_shared<const ErrorHook>(std::move(hook)) : nullptr;
}

namespace {
// Least level of `channel` on stderr (mutex held).
LogLevel MinLevelOf(const LogState& s, LogChannel channel) {
  for (const auto& [name, level] : s.channelLevels)
    if (name == channel.name()) return level;
  return s.minLevel;
}

void WriteLocked(LogState& s, LogLevel level, LogChannel channel, std::string_view text) {
  const char* name = Log::LevelName(level);
  const std::string_view ch = channel.name();
  if (!s.quiet && level >= MinLevelOf(s, channel))
    fmt::print(stderr, "[{}] {}: {}\n", name, ch, text);
  if (s.file && s.fileBytes >= s.maxFileBytes) Rotate(s);
  if (s.file) {
    fmt::print(s.file, "[{}] {}: {}\n", name, ch, text);
    std::fflush(s.file);
    s.fileBytes += std::char_traits<char>::length(name) + ch.size() + text.size() + 6;
  }
  if (s.capture) s.captured.push_back({level, channel, std::string(text)});
}
}  // namespace

void Log::SetMinLevel(LogLevel level) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.minLevel = level;
}
void Log::SetChannelLevel(std::string_view channel, LogLevel level) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  for (auto& [name, l] : s.channelLevels)
    if (name == channel) {
      l = level;
      return;
    }
  s.channelLevels.emplace_back(std::string(channel), level);
}
void Log::ClearChannelLevels() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.channelLevels.clear();
}
void Log::SetQuiet(bool quiet) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.quiet = quiet;
}

bool Log::OpenFile(const std::string& path, size_t maxBytes) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = std::fopen(path.c_str(), "a");
  s.path = path;
  s.maxFileBytes = maxBytes;
  s.fileBytes = 0;
  if (s.file && std::fseek(s.file, 0, SEEK_END) == 0) {
    const long size = std::ftell(s.file);
    s.fileBytes = size > 0 ? static_cast<size_t>(size) : 0;
  }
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
