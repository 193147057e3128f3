// The "config" section of the state dump: every setting by name, whether the
// load has ended, the cloud readiness and the last fetch.
#include "app/dump/settings_json.h"
#include "app/dump/state_dump.h"
#include "game/progress/firebase_sdk.h"
#include "game/progress/remote_config.h"
#include "platform/remote_config_client.h"

namespace app {
namespace {

eng::Json ConfigSection() {
  eng::Json j;
  RemoteConfig* rc = RemoteConfig::instance;
  // Without a settings object (a scene that makes none) the values are the built-in ones.
  j["settings"] = SettingsJson(RemoteConfig::Get());
  j["loaded"] = rc && rc->IsLoaded();
  j["firebaseStatus"] = ToString(FirebaseSDK::firebaseStatus);
  eng::Json fetch = nullptr;
  if (rc && rc->FbRemoteConfigInstance) {
    const platform::FetchInfo info = rc->FbRemoteConfigInstance->lastFetchInfo();
    fetch = {{"status", platform::ToString(info.status)}, {"reason", info.failureReason}};
  }
  j["lastFetch"] = std::move(fetch);
  return j;
}

const bool kConfigSection = RegisterDumpSection("config", ConfigSection);

}  // namespace
}  // namespace app
