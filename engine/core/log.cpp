#include "engine/core/log.h"

#include <unistd.h>

#include <cerrno>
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
  std::string line;  // the line being written, reused
  std::shared_ptr<const Log::ErrorHook> errorHook;
};
LogState& State() {
  static LogState s;
  return s;
}
// Writes the whole buffer to `fd`, giving up quietly: a log that cannot be
// written (stderr closed, a full disk) must not stop the game.
void WriteFd(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data.remove_prefix(static_cast<size_t>(n));
  }
}

// `text` up to Log::kMaxLineBytes, cut on a character boundary, with the
// count of what was left out.
std::string_view Bounded(std::string_view text, std::string& cut) {
  if (text.size() <= Log::kMaxLineBytes) return text;
  size_t keep = Log::kMaxLineBytes;
  while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
  cut = fmt::format("{}... ({} more bytes not shown)", text.substr(0, keep), text.size() - keep);
  return cut;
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

void Log::Write(LogLevel level, LogChannel channel, std::string_view whole) {
  LogState& s = State();
  std::string cut;
  const std::string_view text = Bounded(whole, cut);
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
  const bool toStderr = !s.quiet && level >= MinLevelOf(s, channel);
  if (toStderr || s.file) {
    // One write per line, so lines from other processes on the same stderr
    // do not cut into it; errors are ignored (the line is lost, not the game).
    std::string& line = s.line;
    line.clear();
    line += '[';
    line += Log::LevelName(level);
    line += "] ";
    line += channel.name();
    line += ": ";
    line += text;
    line += '\n';
    if (toStderr) WriteFd(STDERR_FILENO, line);
    if (s.file && s.fileBytes >= s.maxFileBytes) Rotate(s);
    if (s.file) {
      std::fwrite(line.data(), 1, line.size(), s.file);
      std::fflush(s.file);
      s.fileBytes += line.size();
    }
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

namespace {
// A file found over the cap (a log of an older build, or grown by hand)
// would be kept whole beside the new one: only its newest lines move aside.
void CutOversized(LogState& s) {
  const std::string old = s.path + ".1";
  std::string tail(s.maxFileBytes, '\0');
  size_t got = 0;
  if (std::fseek(s.file, -static_cast<long>(s.maxFileBytes), SEEK_END) == 0)
    got = std::fread(tail.data(), 1, tail.size(), s.file);
  tail.resize(got);
  // From the first whole line.
  const size_t start = tail.find('\n');
  tail.erase(0, start == std::string::npos ? tail.size() : start + 1);
  std::fclose(s.file);
  s.file = nullptr;
  if (FILE* aside = std::fopen(old.c_str(), "w")) {
    std::fwrite(tail.data(), 1, tail.size(), aside);
    std::fclose(aside);
  }
  s.file = std::fopen(s.path.c_str(), "w");
  s.fileBytes = 0;
  if (!s.file) return;
  const std::string note =
      fmt::format("[info] log: the log was over {} bytes; its last {} bytes are in {}\n",
                  s.maxFileBytes, tail.size(), old);
  std::fputs(note.c_str(), s.file);
  s.fileBytes = note.size();
}
}  // namespace

bool Log::OpenFile(const std::string& path, size_t maxBytes) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = std::fopen(path.c_str(), "a+");
  s.path = path;
  s.maxFileBytes = maxBytes;
  s.fileBytes = 0;
  if (s.file && std::fseek(s.file, 0, SEEK_END) == 0) {
    const long size = std::ftell(s.file);
    s.fileBytes = size > 0 ? static_cast<size_t>(size) : 0;
  }
  if (s.file && s.fileBytes > s.maxFileBytes) CutOversized(s);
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
  // Hands over the whole list without copying lines under the lock.
  out.swap(s.captured);
  return out;
}

}  // namespace eng
