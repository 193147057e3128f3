#include "app/replay/session_record.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/json/json_append.h"

namespace app {

namespace {

// At most this many reports per session, so a line logged every frame does
// not fill the disk.
constexpr int kMaxReports = 5;
// Reports kept in the directory across sessions, the newest; older ones go.
constexpr size_t kKeptReports = 20;
// Room reserved at start: a minute of 60 frames a second, with pointer
// events on every frame.
constexpr size_t kReservedFrames = 4096;
constexpr size_t kReservedBytes = kReservedFrames * 128;

// What a fatal signal writes, formatted before any signal can come.
struct CrashState {
  SessionRecorder* recorder = nullptr;
  const FrameRing* ring = nullptr;
  std::string path;
  std::string header;     // with the newline
  std::string message;    // the log line naming the file
  std::string unwritten;  // the log line when the file could not be written
  std::string logPath;
};
CrashState g_crash;
std::atomic<bool> g_crashing{false};

// False when not all of it could be written (a full disk); errno says why.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

extern "C" void OnFatalSignal(int sig) {
  if (!g_crashing.exchange(true) && g_crash.ring) {
    int fd = ::open(g_crash.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
      const std::string_view frames = g_crash.ring->text();
      bool written = WriteAll(fd, g_crash.header.data(), g_crash.header.size()) &&
                     WriteAll(fd, frames.data(), frames.size());
      written = ::close(fd) == 0 && written;
      // A part of a report is no report: it goes, and the line says so.
      if (!written) ::unlink(g_crash.path.c_str());
      const std::string& message = written ? g_crash.message : g_crash.unwritten;
      WriteAll(2, message.data(), message.size());
      int log = ::open(g_crash.logPath.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
      if (log >= 0) {
        WriteAll(log, message.data(), message.size());
        ::close(log);
      }
    }
  }
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// A frame's own fields, in the order of its line; notes take other keys.
constexpr std::string_view kFrameFields[] = {"clock", "dt", "f", "in", "pause", "screen"};

bool IsFrameField(const std::string& key) {
  for (std::string_view field : kFrameFields)
    if (key == field) return true;
  return false;
}

// Deletes all but the newest `keep` reports (and crash reports) in `dir`.
void PruneReports(const std::string& dir, size_t keep) {
  namespace fs = std::filesystem;
  std::vector<std::pair<fs::file_time_type, fs::path>> reports;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.ends_with(".jsonl") || !(name.starts_with("report-") || name.starts_with("crash-")))
      continue;
    std::error_code timeError;
    const auto time = it->last_write_time(timeError);
    if (!timeError) reports.emplace_back(time, it->path());
  }
  if (reports.size() <= keep) return;
  std::sort(reports.begin(), reports.end());  // oldest first; the name breaks ties
  for (size_t i = 0; i + keep < reports.size(); ++i) fs::remove(reports[i].second, ec);
}

}  // namespace

SessionRecorder::~SessionRecorder() {
  if (g_crash.recorder == this) {
    for (int sig : kFatalSignals) ::signal(sig, SIG_DFL);
    g_crash = {};
  }
  if (fd_ >= 0) ::close(fd_);
}

void SessionRecorder::Start(eng::Json header, const std::string& reportsDir,
                            const std::string& logPath) {
  header_ = std::move(header);
  headerLine_ = eng::DumpJson(header_);
  reportsDir_ = reportsDir;
  paused_ = eng::Engine::current().paused();
  screenWidth_ = eng::Application::screenWidth();
  screenHeight_ = eng::Application::screenHeight();
  started_ = true;
  ring_.Reserve(kReservedFrames, kReservedBytes);
  line_.reserve(1024);
  input_.reserve(1024);
  if (!reportsDir_.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(reportsDir_, ec);
    if (ec) {
      eng::LogWarning("replay", "reports dir '{}' is unusable ({}); no reports this run",
                      reportsDir_, ec.message());
      reportsDir_.clear();
    } else {
      PruneReports(reportsDir_, kKeptReports);
    }
  }
  g_crash.logPath = logPath;
  if (fd_ >= 0) {
    const std::string line = headerLine_ + "\n";
    WriteAll(fd_, line.data(), line.size());
  }
}

bool SessionRecorder::OpenFile(const std::string& path, std::string& error) {
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

void SessionRecorder::InstallCrashHandler() {
  if (reportsDir_.empty()) return;
  eng::Json header = header_;
  header["report"] = {{"reason", "fatal signal"}, {"channel", "replay"}};
  g_crash.header = eng::DumpJson(header) + "\n";
  g_crash.path = fmt::format("{}/crash-{}-{}.jsonl", reportsDir_, eng::FileTimestamp(), ::getpid());
  g_crash.message =
      fmt::format("[error] replay: fatal signal; report written to {}\n", g_crash.path);
  g_crash.unwritten = fmt::format(
      "[error] replay: fatal signal; the report could not be written to {}\n", g_crash.path);
  g_crash.ring = &ring_;
  g_crash.recorder = this;
  for (int sig : kFatalSignals) {
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(sig, &action, nullptr);
  }
}

void SessionRecorder::BeginFrame(int64_t index, double dt) {
  if (!started_) return;
  auto& engine = eng::Engine::current();
  frameIndex_ = index;
  frameDt_ = dt;
  input_.clear();
  const auto queue = eng::Input::pending();
  for (const auto& e : queue) {
    const char* kind = e.kind == eng::FedPointer::Kind::Down ? "d"
                       : e.kind == eng::FedPointer::Kind::Up ? "u"
                                                             : "m";
    input_ += input_.empty() ? "[\"" : ",[\"";
    input_ += kind;
    input_ += "\",";
    eng::AppendJsonDouble(input_, e.pos.x);
    input_ += ',';
    eng::AppendJsonDouble(input_, e.pos.y);
    input_ += ']';
  }
  pauseChanged_ = engine.paused() != paused_;
  paused_ = engine.paused();
  // A window's resize reaches the screen in the host's event pass, before this.
  const int w = eng::Application::screenWidth(), h = eng::Application::screenHeight();
  screenChanged_ = w != screenWidth_ || h != screenHeight_;
  screenWidth_ = w;
  screenHeight_ = h;
  inFrame_ = true;
}

void SessionRecorder::Note(const std::string& key, eng::Json note) {
  if (!started_) return;
  if (IsFrameField(key)) {
    eng::LogWarning("replay", "record: a note may not be named '{}', a frame field; not recorded",
                    key);
    return;
  }
  notes_[key].push_back(std::move(note));
}

void SessionRecorder::FormatFrame(int64_t clock) {
  line_.clear();
  line_ += '{';
  // Writes the notes whose keys sort before `field` (with no field, the rest
  // of them), then the field's key: the order of a Json object's text.
  auto note = notes_.cbegin();
  auto key = [this, &note](std::string_view field) {
    for (; note != notes_.cend() && (field.empty() || note.key() < field); ++note) {
      if (line_.size() > 1) line_ += ',';
      line_ += eng::DumpJson(note.key());
      line_ += ':';
      line_ += eng::DumpJson(note.value());
    }
    if (field.empty()) return;
    if (line_.size() > 1) line_ += ',';
    line_ += '"';
    line_ += field;
    line_ += "\":";
  };
  key("clock");
  eng::AppendJsonInt(line_, clock);
  key("dt");
  eng::AppendJsonDouble(line_, frameDt_);
  key("f");
  eng::AppendJsonInt(line_, frameIndex_);
  if (!input_.empty()) {
    key("in");
    line_ += '[';
    line_ += input_;
    line_ += ']';
  }
  if (pauseChanged_) {
    key("pause");
    line_ += paused_ ? "true" : "false";
  }
  if (screenChanged_) {
    key("screen");
    line_ += '[';
    eng::AppendJsonInt(line_, screenWidth_);
    line_ += ',';
    eng::AppendJsonInt(line_, screenHeight_);
    line_ += ']';
  }
  key({});
  line_ += "}\n";
}

void SessionRecorder::EndFrame() {
  if (!inFrame_) return;
  inFrame_ = false;
  // The clock as the frame's code read it, on every frame so any tail of
  // frames (a report) replays on its own.
  FormatFrame(eng::Engine::current().wallClock().NowSeconds());
  notes_.clear();
  if (fd_ >= 0) WriteAll(fd_, line_.data(), line_.size());
  ring_.Push(frameDt_, line_);
  if (hasPending_) WriteReports();
}

void SessionRecorder::RequestReport(std::string channel, std::string reason) {
  if (!started_) return;
  std::lock_guard lock(pendingMutex_);
  if (writingReport_) return;  // a line logged while writing one
  pending_.push_back({std::move(channel), std::move(reason)});
  hasPending_ = true;
}

void SessionRecorder::WriteReports() {
  std::vector<Cause> causes;
  {
    std::lock_guard lock(pendingMutex_);
    causes.swap(pending_);
    hasPending_ = false;
  }
  if (causes.empty()) return;
  // One report covers every error of the frame.
  WriteReport(causes.front());
}

void SessionRecorder::WriteReport(const Cause& cause) {
  if (reportsDir_.empty()) return;
  if (reportsWritten_ >= kMaxReports) {
    if (reportsWritten_++ == kMaxReports)
      eng::LogWarning("replay", "{} reports written this session; no more", kMaxReports);
    return;
  }
  {
    std::lock_guard lock(pendingMutex_);
    writingReport_ = true;
  }
  // Room for this one among the kept.
  PruneReports(reportsDir_, kKeptReports - 1);
  eng::Json header = header_;
  header["report"] = {{"reason", cause.reason}, {"channel", cause.channel}};
  const std::string path = fmt::format("{}/report-{}-{}-{}.jsonl", reportsDir_,
                                       eng::FileTimestamp(), ::getpid(), reportsWritten_);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    eng::LogWarning("replay", "cannot write report '{}': {}", path, std::strerror(errno));
  } else {
    const std::string line = eng::DumpJson(header) + "\n";
    const std::string_view frames = ring_.text();
    bool written =
        WriteAll(fd, line.data(), line.size()) && WriteAll(fd, frames.data(), frames.size());
    int err = errno;
    if (::close(fd) != 0 && written) {
      written = false;
      err = errno;
    }
    ++reportsWritten_;
    if (written) {
      lastReport_ = path;
      eng::LogInfo("replay", "report written to {} ({} frame(s); replay: fuseclash --replay {})",
                   path, ring_.frames(), path);
    } else {
      // A part of a report is no report.
      ::unlink(path.c_str());
      eng::LogWarning("replay", "cannot write report '{}': {}", path, std::strerror(err));
    }
  }
  std::lock_guard lock(pendingMutex_);
  writingReport_ = false;
}

void SessionRecorder::Finish() {
  if (!started_) return;
  if (hasPending_) WriteReports();
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace app
