// --list-notifications: the reminder schedule kept in the data directory.
#include <cstdio>

#include "app/runner.h"
#include "engine/app/application.h"
#include "engine/core/time.h"
#include "platform/desktop/local_notifications_desktop.h"

namespace app {

// Runs in place of the normal session: the data directory override must be applied before the path
// is built from it, while an empty option keeps the default directory.
int ListNotifications(const Options& o) {
  if (!o.dataDir.empty()) eng::Application::SetDataDir(o.dataDir);
  const std::string path = eng::Application::dataDir() + "/" + platform::kScheduleFile;
  for (const std::string& line : platform::ListScheduleFile(path, eng::WallClock().Now()))
    std::printf("%s\n", line.c_str());
  // An empty schedule prints nothing and still counts as success.
  return kExitOk;
}

}  // namespace app
