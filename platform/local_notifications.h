// Local reminder notifications: a channel registered on initialisation and
// notifications scheduled some time from now. Game code reaches the facility
// through LocalNotifications::Get(); the desktop build installs
// DesktopNotifications, an Android build a bridge to the system's.
#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/time.h"

namespace platform {

enum class NotificationImportance { Low = 0, Default = 1, High = 2 };

struct NotificationChannel {
  std::string id, name, description;
  NotificationImportance importance = NotificationImportance::Default;
};

struct ScheduledNotification {
  std::string title, text;
  eng::LocalDateTime fireAt;  // local time
  std::string smallIcon, largeIcon, data;
};

// A notification's record as the schedule file and the state dump hold it.
void to_json(nlohmann::json& j, const ScheduledNotification& n);

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  // Main thread. Registers `channel`; `cancelPending` drops what this app
  // scheduled before.
  virtual void Initialize(bool cancelPending, const NotificationChannel& channel) = 0;
  // Main thread. Posts one notification `delaySeconds` from now.
  virtual void Schedule(const std::string& title, const std::string& text, int64_t delaySeconds,
                        const std::string& smallIcon, const std::string& largeIcon,
                        const std::string& data) = 0;
  // What is scheduled, in the order it was scheduled.
  virtual std::vector<ScheduledNotification> Pending() const = 0;

  // The installed facility; a memory-only DesktopNotifications is created on
  // first use when none was installed (the runner installs one on its data dir).
  static LocalNotifications& Get();
  // Start-up and tests: replaces it (nullptr: back to the default on next Get).
  static void Install(std::unique_ptr<LocalNotifications> facility);
};

// The schedule file's name in the data directory.
inline constexpr const char* kScheduleFile = "notifications.json";

// Desktop stand-in: nothing pops up; the channel and the schedule are kept
// in a file (the runner's: "<data dir>/notifications.json", which
// `fuseclash --list-notifications` shows). "Now" is the engine's local clock
// when an engine runs.
class DesktopNotifications : public LocalNotifications {
 public:
  // `path` empty: kept in memory only.
  explicit DesktopNotifications(std::string path = {});
  void Initialize(bool cancelPending, const NotificationChannel& channel) override;
  void Schedule(const std::string& title, const std::string& text, int64_t delaySeconds,
                const std::string& smallIcon, const std::string& largeIcon,
                const std::string& data) override;
  std::vector<ScheduledNotification> Pending() const override { return pending_; }

  bool initialized() const { return initialized_; }
  const NotificationChannel& channel() const { return channel_; }
  const std::string& path() const { return path_; }

 private:
  void Load();
  void Save() const;

  std::string path_;
  bool initialized_ = false;
  NotificationChannel channel_;
  std::vector<ScheduledNotification> pending_;
};

// The schedule file's lines for --list-notifications: one per notification
// ("<local fire time>  <title> - <text>  [icons <small>/<large>]"), or a line
// saying none is scheduled. Bad files give a line saying why.
std::vector<std::string> ListScheduleFile(const std::string& path, const eng::LocalDateTime& now);

}  // namespace platform
