// libFuzzer: a remote-configuration template as the client receives it, each
// value applied to the game's settings the way the merge does (settings
// groups parsed and merged by member), with the typed reads of value texts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/progress/remote_config.h"
#include "platform/config_template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why;
  auto tmpl =
      platform::ParseConfigTemplate(std::string(reinterpret_cast<const char*>(data), size), why);
  if (!tmpl) return 0;
  RemoteConfig rc;
  std::vector<RemoteSetting> table = rc.Settings();
  for (const auto& [key, value] : tmpl->values) {
    (void)platform::ParseDecimal(value);
    (void)platform::ParseInteger(value);
    if (key.find("Settings") != std::string::npos) {
      SettingsGroup group;
      std::vector<std::string> unknown;
      if (RemoteConfigSDK::ParseSettingsGroup(value, group)) rc.MergePreKeys(group, key, &unknown);
      continue;
    }
    if (RemoteSetting* s = RemoteConfigSDK::FindSetting(table, key))
      RemoteConfigSDK::AssignFromText(*s, value);
  }
  return 0;
}
