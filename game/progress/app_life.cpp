// GlobalConfig's hooks into the app's life outside a level: reminder
// notifications, the app-state change and the quit hook.
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/progress/game_define.h"
#include "game/progress/global_config.h"
#include "game/sdk/ad_calls.h"
#include "platform/local_notifications.h"
#include "platform/permissions.h"

void GlobalConfig::SetUpNotification() {
  platform::Permissions& permissions = platform::Permissions::Get();
  // Asked at every start until granted; the answer is not awaited.
  if (!permissions.IsGranted(kNotificationPermission)) permissions.Request(kNotificationPermission);
  eng::Prefs& store = eng::Prefs::Get();
  if (store.GetInt(GameDefine::is_set_up_notification, 0) != 0) return;
  platform::LocalNotifications& notifications = platform::LocalNotifications::Get();
  notifications.Initialize(true, {"channel_id", "Default Channel", "Generic notifications",
                                  platform::NotificationImportance::High});
  constexpr int64_t kDay = 24 * 60 * 60;
  for (int days : kReminderDays)
    notifications.Schedule(kReminderTitle, kReminderText, days * kDay, kReminderSmallIcon,
                           kReminderLargeIcon, "");
  store.SetInt(GameDefine::is_set_up_notification, 1);
  eng::LogInfo("reminders", "{} scheduled", std::size(kReminderDays));
}

void GlobalConfig::OnAppStateChanged(AppState state) {
  eng::LogInfo("progress", "App State changed to : {}", platform::AppStateName(state));
  if (state == AppState::Foreground) ad_calls::ShowAOA();
}

void GlobalConfig::OnApplicationQuit() {
  eng::Prefs::Get().Flush();
}
