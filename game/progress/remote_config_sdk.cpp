// RemoteConfigSDK: start of the load, the fetch chain and the end of the load.
#include "game/progress/remote_config_sdk.h"

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "game/progress/firebase_sdk.h"
#include "platform/remote_config_client.h"

eng::Event<> RemoteConfigSDK::onLoaded;

void RemoteConfigSDK::OnStartHook() {
  InitRemoteConfig();
}

void RemoteConfigSDK::OnDestroy() {
  if (readinessSubscription_ && FirebaseSDK::instance)
    FirebaseSDK::instance->onInitialized.Unsubscribe(readinessSubscription_);
  readinessSubscription_ = 0;
}

void RemoteConfigSDK::InitRemoteConfig() {
  // A load already ended this run (e.g. the scene ended it at once) stays
  // ended: onLoaded is raised only once.
  if (loaded) return;
  if (!enableRemoteSync) {
    eng::StartRoutine(this, CEndLoadAfter(0.1));
    return;
  }
  LoadFromPrefs();
  FirebaseSDK* sdk = FirebaseSDK::instance;
  if (!sdk) {
    // Nothing would ever answer; the loading screen must not wait for it.
    eng::LogWarning("remote-config",
                    "no cloud readiness check in the scene; using cached settings");
    eng::StartRoutine(this, CEndLoadAfter(0));
    return;
  }
  if (FirebaseSDK::firebaseStatus != FirebaseStatus::INIT) {
    // The check answered before this object started; its event is gone.
    LoadRemoteConfig(FirebaseSDK::firebaseStatus == FirebaseStatus::READY);
    return;
  }
  readinessSubscription_ =
      sdk->onInitialized.Subscribe([this, alive = eng::OwnerOf(*this)](bool ready) {
        if (!*alive) return;
        if (FirebaseSDK::instance)
          FirebaseSDK::instance->onInitialized.Unsubscribe(readinessSubscription_);
        readinessSubscription_ = 0;
        LoadRemoteConfig(ready);
      });
}

void RemoteConfigSDK::LoadRemoteConfig(bool firebaseReady) {
  FbRemoteConfigInstance = &platform::RemoteConfigClient::DefaultInstance();
  if (!firebaseReady) {
    EndLoad(false);
    return;
  }
  StartFetchChain();
}

void RemoteConfigSDK::StartFetchChain() {
  platform::RemoteConfigClient* client = FbRemoteConfigInstance;
  const eng::AliveToken owner = eng::OwnerOf(*this);
  platform::ConfigSettings settings = client->configSettings();
  settings.minimumFetchIntervalMs = 0;  // every launch fetches
  client->SetConfigSettings(settings, owner, [this, client, owner] {
    client->Fetch(owner, [this, client, owner] {
      client->Activate(owner, [this](bool) { FetchComplete(); });
    });
  });
}

void RemoteConfigSDK::FetchComplete() {
  if (loaded) return;  // the load ended without this fetch; it changes nothing now
  const platform::FetchInfo info =
      FbRemoteConfigInstance ? FbRemoteConfigInstance->lastFetchInfo() : platform::FetchInfo{};
  const bool success = info.status == platform::LastFetchStatus::Success;
  if (success) {
    MergeAllKeys();
    SaveToPrefs();
    eng::LogInfo("remote-config", "remote settings applied and cached");
  } else {
    eng::LogInfo("remote-config", "fetch {} ({}); keeping cached settings",
                 platform::ToString(info.status), info.failureReason);
  }
  EndLoad(success);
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
      {"ForceUpdate", &ForceUpdate, 0, 1},
  };
}

RemoteSetting* RemoteConfigSDK::FindSetting(std::vector<RemoteSetting>& table,
                                            const std::string& name) {
  for (auto& s : table)
    if (s.name == name) return &s;
  return nullptr;
}
