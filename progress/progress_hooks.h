// Call sites of the progress code into features that are not in the game
// yet. Each forwards to its real owner once that lands; until then it only
// writes a debug line.
#pragma once

class GlobalConfig;

namespace progress_hooks {

// Reminder notifications and the permission request: hooked up when
// notifications land.
void SetUpNotification();
// App-state notifier of the second ad network: hooked up when that platform
// service lands; it then calls GlobalConfig::OnAppStateChanged.
void SubscribeAppState(GlobalConfig* config);
// Ads facade's app-open ad (AdsManager::ShowAOA): hooked up when the ads facade lands.
void ShowAOA();

}  // namespace progress_hooks
