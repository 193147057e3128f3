#include "app/dump/settings_json.h"

#include <type_traits>
#include <variant>
#include <vector>

#include "game/progress/remote_config.h"

namespace app {
namespace {

// The mediation and ad networks' app keys and every ad-unit id: the log
// shows them masked, and so does everything else that leaves the process.
constexpr const char* kSecrets[] = {"Max_SDKKey",
                                    "IRC_ADR",
                                    "IRC_IOS",
                                    "Max_BannerAdUnitId",
                                    "Max_InterstitialAdUnitId",
                                    "Max_RewardedAdUnitId",
                                    "Max_BannerAdUnitId_IOS",
                                    "Max_InterstitialAdUnitId_IOS",
                                    "Max_RewardedAdUnitId_IOS",
                                    "IdCollapBannerADR",
                                    "IdMRecADR",
                                    "IdAOAADR",
                                    "IdAOAADR_Admob",
                                    "IdMRecADR_Admob"};
constexpr const char* kMark = "(redacted)";

// The setting a name or cache key stands for.
std::string SettingName(const std::string& name) {
  const std::string prefix = RemoteConfigSDK::prefix;
  return name.starts_with(prefix) ? name.substr(prefix.size()) : name;
}

// The table hands out writable fields for the merge; here they are only read.
std::vector<RemoteSetting> ReadOnlyTable(const RemoteConfig& rc) {
  return const_cast<RemoteConfig&>(rc).Settings();
}

}  // namespace

bool IsSecretSetting(const std::string& name) {
  const std::string setting = SettingName(name);
  for (const char* s : kSecrets)
    if (setting == s) return true;
  return false;
}

std::string RedactSecret(const std::string& name, const std::string& value) {
  return IsSecretSetting(name) && !value.empty() ? kMark : value;
}

std::string RestoreSecret(const std::string& name, const std::string& value) {
  if (value != kMark || !IsSecretSetting(name)) return value;
  const std::string setting = SettingName(name);
  // A build without a key keeps the mark, so a key that was set stays set.
  for (const RemoteSetting& s : ReadOnlyTable(RemoteConfig::BuiltIn()))
    if (s.name == setting)
      if (auto* text = std::get_if<std::string*>(&s.field); text && !(*text)->empty())
        return **text;
  return value;
}

eng::Json SettingsJson(const RemoteConfig& rc) {
  eng::Json settings = eng::Json::object();
  for (const RemoteSetting& s : ReadOnlyTable(rc)) {
    std::visit(
        [&](auto* field) {
          using T = std::remove_pointer_t<decltype(field)>;
          if constexpr (std::is_same_v<T, std::string>) {
            settings[s.name] = IsSecretSetting(s.name) ? eng::Json(field->empty() ? "" : "(set)")
                                                       : eng::Json(*field);
          } else {
            settings[s.name] = *field;
          }
        },
        s.field);
  }
  return settings;
}

}  // namespace app
