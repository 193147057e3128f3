// The "config" section of the state dump: every setting by name, whether the
// load has ended, the cloud readiness and the last fetch.
#include "app/state_dump.h"
#include "platform/remote_config_client.h"
#include "progress/firebase_sdk.h"
#include "progress/remote_config.h"

namespace app {
namespace {

// The ad SDK key is a build secret; the dump only says whether it is set.
constexpr const char* kRedacted[] = {"Max_SDKKey"};

bool Redacted(const std::string& name) {
  for (const char* r : kRedacted)
    if (name == r) return true;
  return false;
}

eng::Json ConfigSection() {
  eng::Json j;
  RemoteConfig* rc = RemoteConfig::instance;
  eng::Json settings = eng::Json::object();
  // Without a settings object (a scene that makes none) the values are the built-in ones.
  RemoteConfig& shown = rc ? *rc : const_cast<RemoteConfig&>(RemoteConfig::Get());
  for (const RemoteSetting& s : shown.Settings()) {
    std::visit(
        [&](auto* field) {
          using T = std::remove_pointer_t<decltype(field)>;
          if constexpr (std::is_same_v<T, std::string>) {
            settings[s.name] =
                Redacted(s.name) ? eng::Json(field->empty() ? "" : "(set)") : eng::Json(*field);
          } else {
            settings[s.name] = *field;
          }
        },
        s.field);
  }
  j["settings"] = std::move(settings);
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
