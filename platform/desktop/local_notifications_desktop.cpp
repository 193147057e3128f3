// Desktop notification stand-in: the schedule as JSON in the data directory.
#include "platform/desktop/local_notifications_desktop.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/atomic_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/json/json.h"

namespace platform {
namespace {

// Keeps the notification channel and the pending schedule in memory and mirrors both to a JSON
// file. The one facility sits in this static slot, where Get builds it on first need unless
// Install put another there. Load and ListScheduleFile read through the same parser, so they
// accept and skip the same entries. Initialize and Schedule each change the memory first and then
// rewrite the whole file. Initialize is expected to come before Schedule, which otherwise warns
// but still adds the entry.
std::unique_ptr<LocalNotifications>& Slot() {
  static std::unique_ptr<LocalNotifications> facility;
  return facility;
}

int64_t NowSeconds() {
  // Fire times have to agree with the running engine's clock, so a fresh WallClock is used only
  // when there is no engine.
  if (eng::Engine::exists()) return eng::Engine::current().wallClock().NowSeconds();
  return eng::WallClock().NowSeconds();
}

const char* ImportanceName(NotificationImportance i) {
  switch (i) {
    case NotificationImportance::Low: return "low";
    case NotificationImportance::High: return "high";
    default: return "default";
  }
}

// Reverses ImportanceName; unknown or missing text becomes Default, so an odd value does not spoil
// the rest of the file.
NotificationImportance ImportanceFrom(const std::string& s) {
  if (s == "low") return NotificationImportance::Low;
  if (s == "high") return NotificationImportance::High;
  return NotificationImportance::Default;
}

// A missing key and a value of another type both give an empty string, so a caller can't tell them
// from text that is really empty.
std::string Text(const eng::Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Parses the file's text; false with a reason.
bool ParseSchedule(const std::string& text, NotificationChannel& channel,
                   std::vector<ScheduledNotification>& out, std::string& why) {
  // The last argument turns exceptions off: malformed text comes back as a discarded value, which
  // the next check turns into a reason.
  eng::Json j = eng::Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    why = "not a JSON object";
    return false;
  }
  // The channel is optional and leaves the caller's value as it was when absent, while a missing
  // notifications list fails the whole file.
  if (auto c = j.find("channel"); c != j.end() && c->is_object()) {
    channel.id = Text(*c, "id");
    channel.name = Text(*c, "name");
    channel.description = Text(*c, "description");
    channel.importance = ImportanceFrom(Text(*c, "importance"));
  }
  auto list = j.find("notifications");
  if (list == j.end() || !list->is_array()) {
    why = "no \"notifications\" list";
    return false;
  }
  for (const eng::Json& n : *list) {
    if (!n.is_object()) continue;
    ScheduledNotification s;
    // An entry without a readable fire time is dropped by itself and the rest still load. The next
    // Save writes only what was kept, so the dropped entry then leaves the file too.
    if (!eng::LocalDateTime::Parse(Text(n, "fireAt"), s.fireAt)) continue;
    s.title = Text(n, "title");
    s.text = Text(n, "text");
    s.smallIcon = Text(n, "smallIcon");
    s.largeIcon = Text(n, "largeIcon");
    s.data = Text(n, "data");
    out.push_back(std::move(s));
  }
  return true;
}

bool ReadAll(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  // An empty file counts as read; its empty text is turned down later by ParseSchedule as not
  // being a JSON object.
  return !in.bad();
}

}  // namespace

LocalNotifications& LocalNotifications::Get() {
  auto& s = Slot();
  if (!s) s = std::make_unique<DesktopNotifications>();
  return *s;
}

// Destroys the facility held before, so references obtained from Get must not be used after this.
// Installing null makes the next Get build a memory-only default.
void LocalNotifications::Install(std::unique_ptr<LocalNotifications> facility) {
  Slot() = std::move(facility);
}

DesktopNotifications::DesktopNotifications(std::string path) : path_(std::move(path)) {
  Load();
}

void DesktopNotifications::Load() {
  std::string text;
  if (path_.empty() || !ReadAll(path_, text)) return;  // nothing scheduled yet
  NotificationChannel channel;
  std::vector<ScheduledNotification> list;
  std::string why;
  // Parsing fills locals first, so a file that fails leaves channel_ and pending_ untouched.
  if (!ParseSchedule(text, channel, list, why)) {
    eng::LogWarning("notifications", "{} is unreadable ({}); starting with an empty schedule",
                    path_, why);
    return;
  }
  channel_ = channel;
  pending_ = std::move(list);
}

void DesktopNotifications::Save() const {
  if (path_.empty()) return;
  eng::Json j = {{"channel",
                  {{"id", channel_.id},
                   {"name", channel_.name},
                   {"description", channel_.description},
                   {"importance", ImportanceName(channel_.importance)}}},
                 {"notifications", pending_}};
  // Written beside and renamed over only when every step worked, so neither a
  // crash nor a full disk leaves half a schedule or an empty one.
  std::string error;
  // The replace handler writes replacement characters for invalid UTF-8 in a title or text; the
  // default one would throw out of dump.
  if (!eng::WriteFileAtomically(
          path_, j.dump(2, ' ', false, eng::Json::error_handler_t::replace) + '\n', error))
    eng::LogWarning("notifications", "{}; the schedule is kept in memory, the file as it was",
                    error);
}

void DesktopNotifications::Initialize(bool cancelPending, const NotificationChannel& channel) {
  ENG_ASSERT_MAIN_THREAD();
  initialized_ = true;
  channel_ = channel;
  // Without cancelPending, the entries that Load read from the file stay in the schedule.
  if (cancelPending) pending_.clear();
  eng::LogInfo("notifications", "channel '{}' ({}, {} importance){}", channel.id, channel.name,
               ImportanceName(channel.importance), cancelPending ? ", pending cancelled" : "");
  Save();
}

void DesktopNotifications::Schedule(const std::string& title, const std::string& text,
                                    int64_t delaySeconds, const std::string& smallIcon,
                                    const std::string& largeIcon, const std::string& data) {
  ENG_ASSERT_MAIN_THREAD();
  if (!initialized_) eng::LogWarning("notifications", "scheduled before the channel was set up");
  // The delay becomes an absolute local time here: 3600 seconds asked at 10:00:00 is stored as
  // 11:00:00.
  ScheduledNotification n{
      title,     text,      eng::LocalDateTime::FromSeconds(NowSeconds() + delaySeconds),
      smallIcon, largeIcon, data};
  eng::LogInfo("notifications", "'{}' at {}", title, n.fireAt.ToString());
  pending_.push_back(std::move(n));
  Save();
}

std::vector<std::string> ListScheduleFile(const std::string& path, const eng::LocalDateTime& now) {
  std::string text;
  if (!ReadAll(path, text)) return {"no notifications scheduled (" + path + " does not exist)"};
  NotificationChannel channel;
  std::vector<ScheduledNotification> list;
  std::string why;
  if (!ParseSchedule(text, channel, list, why)) return {path + " is unreadable: " + why};
  std::vector<std::string> lines;
  lines.push_back("channel " + channel.id + " (" + channel.name + ", " +
                  ImportanceName(channel.importance) + ")");
  if (list.empty()) lines.push_back("no notifications scheduled");
  for (const ScheduledNotification& n : list) {
    // The bound is inclusive, so an entry whose time equals now is already due.
    const bool due = n.fireAt.ToSeconds() <= now.ToSeconds();
    lines.push_back(n.fireAt.ToString() + "  " + n.title + " - " + n.text + "  [icons " +
                    n.smallIcon + "/" + n.largeIcon + "]" + (due ? "  (due)" : ""));
  }
  return lines;
}

}  // namespace platform
