// RemoteConfigSDK: start and end of the settings load.
#include "progress/remote_config_sdk.h"

#include "engine/core/log.h"

eng::Event<> RemoteConfigSDK::onLoaded;

void RemoteConfigSDK::OnStartHook() {
  InitRemoteConfig();
}

void RemoteConfigSDK::InitRemoteConfig() {
  // A load already ended this run (e.g. the scene ended it at once) stays
  // ended: onLoaded is raised only once.
  if (loaded) return;
  if (!enableRemoteSync) {
    eng::StartRoutine(this, CEndLoadAfter(0.1));
    return;
  }
  BeginCloudLoad();
}

void RemoteConfigSDK::BeginCloudLoad() {
  eng::LogInfo("Remote config: no cloud service in this build; using the built-in settings");
  eng::StartRoutine(this, CEndLoadAfter(0));
}

eng::Routine RemoteConfigSDK::CEndLoadAfter(double seconds) {
  if (seconds > 0)
    co_await eng::seconds(seconds);
  else
    co_await eng::next_frame();
  EndLoad(false);
}

void RemoteConfigSDK::EndLoad(bool /*isNew*/) {
  // Handlers run before the flag is set; the level document is already parsed.
  if (!loaded) onLoaded.Raise();
  loaded = true;
}

std::vector<RemoteSetting> RemoteConfigSDK::Settings() {
  return {
      {"enableRemoteSync", &enableRemoteSync},
      {"IronSourceSegment", &IronSourceSegment},
      {"NewUserParams", &NewUserParams},
      {"ForceUpdate", &ForceUpdate},
  };
}

RemoteSetting* RemoteConfigSDK::FindSetting(std::vector<RemoteSetting>& table,
                                            const std::string& name) {
  for (auto& s : table)
    if (s.name == name) return &s;
  return nullptr;
}
