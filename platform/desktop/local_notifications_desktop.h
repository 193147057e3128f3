// The desktop notification stand-in: the channel and the schedule kept in a
// JSON file.
#pragma once
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "platform/local_notifications.h"

namespace platform {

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
