// Placeholders of later features; see progress_hooks.h.
#include "progress/progress_hooks.h"

#include "engine/core/log.h"

namespace progress_hooks {

// Each function only writes a debug line: no state changes, and SubscribeAppState ignores its
// argument, so it brings no callback to GlobalConfig.
void SetUpNotification() {
  eng::LogDebug("Notifications: not available in this build yet");
}

void SubscribeAppState(GlobalConfig*) {
  eng::LogDebug("App-state notifier: not available in this build yet");
}

void ShowAOA() {
  eng::LogDebug("App-open ad: not available in this build yet");
}

}  // namespace progress_hooks
