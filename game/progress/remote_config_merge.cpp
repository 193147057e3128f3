// RemoteConfigSDK: merging the active remote configuration into the settings.
// Keys listed in NewUserParams are skipped (substring match), keys containing
// "Settings" are groups of settings whose member names get the key without
// "Settings" as a prefix, other keys set the setting of the same name.
#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "game/progress/remote_config_sdk.h"
#include "platform/config_template.h"
#include "platform/remote_config_client.h"

namespace {

constexpr const char* kGroupMark = "Settings";
constexpr const char* kNewUserParams = "NewUserParams";

std::string WithoutGroupMark(std::string key) {
  const std::string mark = kGroupMark;
  for (size_t at; (at = key.find(mark)) != std::string::npos;) key.erase(at, mark.size());
  return key;
}

bool Excluded(const std::string& newUserParams, const std::string& name) {
  return !newUserParams.empty() && newUserParams.find(name) != std::string::npos;
}

// Values shown in log lines stay short.
std::string Short(const std::string& v) {
  return v.size() <= 40 ? v : v.substr(0, 37) + "...";
}

void LogUnknown(const std::vector<std::string>& unknown) {
  if (unknown.empty()) return;
  eng::LogInfo("remote-config", "ignoring {} key(s) that name no setting: {}", unknown.size(),
               fmt::join(unknown, ", "));
}

void LogUnconverted(const std::vector<std::string>& bad) {
  if (bad.empty()) return;
  eng::LogWarning("remote-config",
                  "kept the current value of {} setting(s) whose remote value "
                  "does not fit: {}",
                  bad.size(), fmt::join(bad, ", "));
}

}  // namespace

bool RemoteConfigSDK::ParseSettingsGroup(const std::string& text, SettingsGroup& out) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return false;
  out.clear();
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const auto& v = it.value();
    // A JSON string gives its content; anything else its text as written.
    out.emplace_back(it.key(), v.is_string() ? v.get<std::string>() : v.dump());
  }
  return true;
}

bool RemoteConfigSDK::AssignFromText(const RemoteSetting& s, const std::string& text) {
  if (auto* p = std::get_if<std::string*>(&s.field)) {
    **p = text;
    return true;
  }
  if (auto* p = std::get_if<float*>(&s.field)) {
    auto d = platform::ParseDecimal(text);
    if (!d || !std::isfinite(static_cast<float>(*d))) return false;
    **p = static_cast<float>(*d);
    return true;
  }
  auto n = platform::ParseInteger(text);
  if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
    return false;
  if (auto* p = std::get_if<int*>(&s.field))
    **p = static_cast<int>(*n);
  else
    *std::get<bool*>(s.field) = *n == 1;
  return true;
}

void RemoteConfigSDK::MergeAllKeys() {
  platform::RemoteConfigClient* client = FbRemoteConfigInstance;
  if (!client) return;
  const std::vector<std::string> keys = client->Keys();
  for (const std::string& key : keys)
    if (key == kNewUserParams)
      if (auto v = client->GetString(key)) NewUserParams = *v;

  std::vector<RemoteSetting> table = Settings();
  std::vector<std::string> unknown, unconverted;
  int applied = 0, skipped = 0;
  for (const std::string& key : keys) {
    if (Excluded(NewUserParams, key)) {
      ++skipped;
      continue;
    }
    if (key.find(kGroupMark) != std::string::npos) {
      SettingsGroup group;
      if (!ParseSettingsGroup(client->GetString(key).value_or(""), group)) {
        unconverted.push_back(key + " (not a JSON object)");
        continue;
      }
      MergePreKeys(group, WithoutGroupMark(key), &unknown);
      continue;
    }
    RemoteSetting* s = FindSetting(table, key);
    if (!s) {
      unknown.push_back(key);
      continue;
    }
    bool ok = false;
    if (auto* p = std::get_if<std::string*>(&s->field)) {
      if (auto v = client->GetString(key)) **p = *v, ok = true;
    } else if (auto* p = std::get_if<float*>(&s->field)) {
      auto d = client->GetDouble(key);
      if (d && std::isfinite(static_cast<float>(*d))) **p = static_cast<float>(*d), ok = true;
    } else if (auto* p = std::get_if<int*>(&s->field)) {
      // The low 32 bits, as the service's integer reads give them.
      if (auto n = client->GetLong(key))
        **p = static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(*n))), ok = true;
    } else if (auto n = client->GetLong(key)) {
      *std::get<bool*>(s->field) = *n == 1, ok = true;
    }
    if (ok)
      ++applied;
    else
      unconverted.push_back(
          fmt::format("{} ('{}')", key, Short(client->GetString(key).value_or(""))));
  }
  eng::LogInfo("remote-config",
               "{} of {} remote key(s) applied directly, {} skipped as new-user "
               "keys",
               applied, keys.size(), skipped);
  LogUnknown(unknown);
  LogUnconverted(unconverted);
}

void RemoteConfigSDK::MergePreKeys(const SettingsGroup& map, const std::string& pre,
                                   std::vector<std::string>* unknown) {
  std::vector<RemoteSetting> table = Settings();
  std::vector<std::string> ownUnknown, unconverted;
  std::vector<std::string>& missing = unknown ? *unknown : ownUnknown;
  for (const auto& [name, value] : map) {
    const std::string full = pre + name;
    if (Excluded(NewUserParams, full)) continue;
    RemoteSetting* s = FindSetting(table, full);
    if (!s) {
      missing.push_back(full);
      continue;
    }
    if (!AssignFromText(*s, value))
      unconverted.push_back(fmt::format("{} ('{}')", full, Short(value)));
  }
  if (!unknown) LogUnknown(ownUnknown);
  LogUnconverted(unconverted);
}
