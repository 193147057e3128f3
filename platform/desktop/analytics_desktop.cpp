// Desktop analytics stand-in: JSON lines in the data directory plus an
// in-memory record for state dumps.
#include "platform/desktop/analytics_desktop.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/json/json.h"

namespace platform {
namespace {
// The mutex guards the pointer, not the calls made through it; a client has to do its own locking,
// as DesktopAnalytics does.
struct Slot {
  std::mutex mutex;
  std::unique_ptr<Analytics> client;
};
// A local static is built at first use, and the language makes that safe between threads, so the
// order in which files are initialised does not matter.
Slot& TheSlot() {
  static Slot slot;
  return slot;
}
}  // namespace

Analytics& Analytics::Get() {
  Slot& s = TheSlot();
  std::lock_guard lock(s.mutex);
  if (!s.client) {
    // Only the call that creates the client is tied to the main thread; once one exists, other
    // threads may call Get.
    ENG_ASSERT_MAIN_THREAD();
    s.client = std::make_unique<DesktopAnalytics>();
  }
  return *s.client;
}

void Analytics::Install(std::unique_ptr<Analytics> client) {
  ENG_ASSERT_MAIN_THREAD();
  Slot& s = TheSlot();
  // Declared before the lock, so it is destroyed after the lock is released. The old client's
  // destructor then runs without the mutex held and cannot deadlock by calling Get.
  std::unique_ptr<Analytics> old;
  std::lock_guard lock(s.mutex);
  old = std::exchange(s.client, std::move(client));
}

eng::Json EventToJson(const AnalyticsEvent& e) {
  eng::Json params = eng::Json::object();
  for (const auto& p : e.params) {
    if (auto* s = std::get_if<std::string>(&p.value)) {
      params[p.name] = *s;
    } else if (auto* i = std::get_if<int64_t>(&p.value)) {
      params[p.name] = *i;
    } else {
      double d = std::get<double>(p.value);
      // JSON has no NaN or infinity; keep the line parseable.
      params[p.name] = std::isfinite(d) ? eng::Json(d) : eng::Json(nullptr);
    }
  }
  return eng::Json{{"name", e.name}, {"params", std::move(params)}, {"sink", e.sink}};
}

std::string EventToJsonLine(const AnalyticsEvent& e) {
  // Indent -1 puts everything on one line, and line breaks inside strings are escaped, so one
  // event stays one line. `replace` substitutes invalid UTF-8, which would otherwise make dump
  // throw.
  return EventToJson(e).dump(-1, ' ', false, eng::Json::error_handler_t::replace);
}

namespace {
// Runs once, from the constructor, and path_ is const: a data directory set later does not change
// where this client writes.
std::string EventsPath(std::string path) {
  if (path.empty() && !eng::Application::dataDir().empty())
    path = eng::Application::dataDir() + "/events.jsonl";
  return path;
}
}  // namespace

DesktopAnalytics::DesktopAnalytics(std::string path) : path_(EventsPath(std::move(path))) {}

std::vector<AnalyticsEvent> DesktopAnalytics::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

void DesktopAnalytics::LogEvent(const std::string& name, std::vector<AnalyticsParam> params) {
  Append({name, std::move(params)});
}

void DesktopAnalytics::Append(AnalyticsEvent event) {
  // Made before `event` is moved from, and before the lock so that other threads wait less.
  std::string line = EventToJsonLine(event);
  // One lock over the record and the append keeps the file in the same order.
  std::lock_guard lock(mutex_);
  events_.push_back(std::move(event));
  // Drops the oldest: when the 2001st event arrives, one is erased from the front.
  if (events_.size() > kMaxKeptEvents)
    events_.erase(events_.begin(), events_.begin() + (events_.size() - kMaxKeptEvents));
  eng::LogInfo("analytics", "{}", line);
  if (path_.empty()) return;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path_, ec);
  // The size is tested before the append, so the journal can pass 4194304 bytes by its last line
  // and moves at the next event. A file that does not exist yet sets `ec` and skips this; fopen
  // then creates it. If the move fails, events go on being added to the same file.
  if (!ec && size > static_cast<uintmax_t>(kMaxJournalBytes)) {
    std::filesystem::rename(path_, path_ + ".1", ec);
    if (ec) eng::LogWarning("analytics", "cannot move {} aside: {}", path_, ec.message());
  }
  FILE* f = std::fopen(path_.c_str(), "ab");
  if (!f) {
    // Warns once per client, not for each event; the event is already in events_ by now.
    if (!warned_)
      eng::LogWarning("analytics", "cannot append to {}; events kept in memory only", path_);
    warned_ = true;
    return;
  }
  line.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), f);
  std::fclose(f);
}

}  // namespace platform
