// Local reminder notifications: a channel registered on initialisation and
// notifications scheduled some time from now. Game code reaches the facility
// through LocalNotifications::Get(); the desktop backend supplies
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

  // The installed facility; the backend's own is created on first use when
  // none was installed (the desktop's keeps its schedule in memory; the
  // runner installs one on its data dir). The backend defines Get and Install.
  static LocalNotifications& Get();
  // Start-up and tests: replaces it (nullptr: back to the default on next Get).
  static void Install(std::unique_ptr<LocalNotifications> facility);
};

}  // namespace platform
