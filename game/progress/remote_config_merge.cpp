// RemoteConfigSDK: merging the active remote configuration into the settings.
// Keys listed in NewUserParams are skipped (substring match), keys containing
// "Settings" are groups of settings whose member names get the key without
// "Settings" as a prefix, other keys set the setting of the same name.
#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "game/progress/remote_config_sdk.h"
#include "platform/config_template.h"
#include "platform/remote_config_client.h"

namespace {

constexpr const char* kGroupMark = "Settings";
constexpr const char* kNewUserParams = "NewUserParams";

// Searches from the start again after each removal until no mark is left. A key "Ad_Settings"
// gives the prefix "Ad_", so its member "DelayBetweenFS" sets Ad_DelayBetweenFS.
std::string WithoutGroupMark(std::string key) {
  const std::string mark = kGroupMark;
  for (size_t at; (at = key.find(mark)) != std::string::npos;) key.erase(at, mark.size());
  return key;
}

// The list is searched as plain text, not split into names: one that holds "IdMRecADR_Admob"
// excludes IdMRecADR as well.
bool Excluded(const std::string& newUserParams, const std::string& name) {
  return !newUserParams.empty() && newUserParams.find(name) != std::string::npos;
}

// Values shown in log lines stay short.
std::string Short(const std::string& v) {
  // 37 characters plus the three dots make 40, so a shortened value is no longer than the longest
  // one shown whole.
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

// The built-in value as the log shows it.
std::string BuiltInText(const RemoteSetting& s) {
  return s.builtIn ? fmt::format("{}", *s.builtIn) : "the current value";
}

}  // namespace

// On failure `out` is left as it was and the parser's reason is dropped; the caller reports the
// key instead.
bool RemoteConfigSDK::ParseSettingsGroup(const std::string& text, SettingsGroup& out) {
  std::string why;
  auto members = platform::ParseFlatObject(text, why);
  if (!members) return false;
  out = std::move(*members);
  return true;
}

// Both limits are inclusive, and NaN fails the comparison. A value outside is not clamped but
// replaced by the built-in one: a remote StartCoin of -5 gives 500, even when the cache had set
// 800.
Assigned RemoteConfigSDK::AssignNumber(const RemoteSetting& s, double value) {
  const bool inRange = value >= s.min && value <= s.max;
  auto put = [&](double v) {
    if (auto* p = std::get_if<float*>(&s.field))
      **p = static_cast<float>(v);
    else if (auto* p = std::get_if<int*>(&s.field))
      **p = static_cast<int>(v);
    else if (auto* p = std::get_if<bool*>(&s.field))
      **p = v == 1;
  };
  if (inRange) {
    put(value);
    return Assigned::Ok;
  }
  // Without a recorded built-in value the field keeps its current one; the result is OutOfRange
  // either way.
  if (s.builtIn) put(*s.builtIn);
  return Assigned::OutOfRange;
}

// Converts by the type of the field. Unparsed leaves the field untouched, while OutOfRange may
// have reset it to the built-in value.
Assigned RemoteConfigSDK::AssignFromText(const RemoteSetting& s, const std::string& text) {
  if (auto* p = std::get_if<std::string*>(&s.field)) {
    **p = text;
    return Assigned::Ok;
  }
  if (std::holds_alternative<float*>(s.field)) {
    auto d = platform::ParseDecimal(text);
    // The check is made on the float, not the double: "1e39" is a finite double but too large for
    // a float.
    if (!d || !std::isfinite(static_cast<float>(*d))) return Assigned::Unparsed;
    return AssignNumber(s, static_cast<float>(*d));
  }
  auto n = platform::ParseInteger(text);
  // Checked before the narrowing below, so "5000000000" is reported as unconverted instead of
  // wrapping to another number.
  if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
    return Assigned::Unparsed;
  // Only 1 means true; any other integer is accepted as false.
  if (std::holds_alternative<bool*>(s.field)) {
    *std::get<bool*>(s.field) = *n == 1;
    return Assigned::Ok;
  }
  return AssignNumber(s, static_cast<double>(*n));
}

// Adds the built-in values to Settings(). They are the field values at the first call, so that
// call has to come before a cached or remote value is written. Strings and bools get none, as they
// have no range to fall back from.
std::vector<RemoteSetting> RemoteConfigSDK::Table() {
  std::vector<RemoteSetting> table = Settings();
  // Read before the loop, because the loop itself fills the map.
  const bool first = builtIn_.empty();
  for (RemoteSetting& s : table) {
    double now = 0;
    if (auto* p = std::get_if<float*>(&s.field))
      now = **p;
    else if (auto* p = std::get_if<int*>(&s.field))
      now = **p;
    else
      continue;
    if (first) builtIn_[s.name] = now;
    if (auto it = builtIn_.find(s.name); it != builtIn_.end()) s.builtIn = it->second;
  }
  return table;
}

void RemoteConfigSDK::LogOutOfRange(const std::vector<RemoteSetting>& table,
                                    const std::map<std::string, std::string>& rejected,
                                    const char* source) {
  // Walks the table rather than the map, so warnings come in the order of the settings. The fields
  // were already reset by AssignNumber; nothing is assigned here.
  for (const RemoteSetting& s : table) {
    auto it = rejected.find(s.name);
    if (it == rejected.end()) continue;
    eng::LogWarning("remote-config", "{} {} {} is outside {}..{}; using the built-in {}", source,
                    s.name, it->second, s.min, s.max, BuiltInText(s));
  }
}

namespace {

// One merge: the settings by name (whether the new-user list excludes each
// is found once, not per key) and what the merge found, logged at its end.
struct MergeState {
  struct Indexed {
    const RemoteSetting* setting;
    bool excluded;
  };
  // The index points into this vector, so it must not grow or be replaced once the constructor has
  // run.
  std::vector<RemoteSetting> table;
  std::unordered_map<std::string, Indexed> index;
  std::vector<std::string> unknown, unconverted;
  // Setting -> the rejected value's text: one warning per setting.
  std::map<std::string, std::string> outOfRange;

  // Exclusion is decided here once, so a later change of the new-user list does not reach this
  // merge.
  MergeState(std::vector<RemoteSetting> t, const std::string& newUserParams) : table(std::move(t)) {
    for (const RemoteSetting& s : table)
      index.emplace(s.name, Indexed{&s, Excluded(newUserParams, s.name)});
  }
  // True when a member of `group` names a setting.
  bool Touches(const SettingsGroup& group, const std::string& pre) const {
    for (const auto& [name, value] : group)
      if (index.count(pre + name)) return true;
    return false;
  }
  // Exclusion is tested here for each member by its full name; a group's own key is the caller's
  // matter.
  void MergeGroup(const SettingsGroup& group, const std::string& pre) {
    for (const auto& [name, value] : group) {
      const std::string full = pre + name;
      const auto it = index.find(full);
      if (it == index.end()) {
        unknown.push_back(full);
        continue;
      }
      if (it->second.excluded) continue;
      const RemoteSetting& s = *it->second.setting;
      Note(RemoteConfigSDK::AssignFromText(s, value), s, full, value);
    }
  }
  // Ok needs no note. A setting rejected several times keeps only the last value, as the map is
  // keyed by the setting's name.
  void Note(Assigned a, const RemoteSetting& s, const std::string& name, const std::string& shown) {
    if (a == Assigned::Unparsed)
      unconverted.push_back(fmt::format("{} ('{}')", name, Short(shown)));
    else if (a == Assigned::OutOfRange)
      outOfRange[s.name] = Short(shown);
  }
  void Log() const {
    LogUnknown(unknown);
    LogUnconverted(unconverted);
    RemoteConfigSDK::LogOutOfRange(table, outOfRange, "remote");
  }
};

}  // namespace

// Goes over the keys twice, first for the new-user list and then for the values. When a setting is
// named both directly and in a group, the key that comes later in Keys() wins.
void RemoteConfigSDK::MergeAllKeys() {
  platform::RemoteConfigClient* client = FbRemoteConfigInstance;
  if (!client) return;
  const std::vector<std::string> keys = client->Keys();
  for (const std::string& key : keys)
    if (key == kNewUserParams)
      if (auto v = client->GetString(key)) NewUserParams = *v;

  // Built after the pass above, since the exclusion flags are computed from NewUserParams wherever
  // that key stands in the list.
  MergeState m(Table(), NewUserParams);
  int applied = 0, skipped = 0;
  for (const std::string& key : keys) {
    // Tested before the lookup by name, so a key containing the mark is always read as a group.
    if (key.find(kGroupMark) != std::string::npos) {
      SettingsGroup group;
      if (!ParseSettingsGroup(client->GetString(key).value_or(""), group)) {
        m.unconverted.push_back(key + " (not a JSON object)");
        continue;
      }
      // The new-user list is searched only for a group that could change a
      // setting: searching it for every key made a large template slow.
      if (m.Touches(group, WithoutGroupMark(key)) && Excluded(NewUserParams, key)) {
        // Counts the whole group as one skipped key, however many members it has.
        ++skipped;
        continue;
      }
      // A group that names no setting also ends up here, which puts its members on the list of
      // unknown keys.
      m.MergeGroup(group, WithoutGroupMark(key));
      continue;
    }
    const auto found = m.index.find(key);
    if (found == m.index.end()) {
      m.unknown.push_back(key);
      continue;
    }
    if (found->second.excluded) {
      ++skipped;
      continue;
    }
    const RemoteSetting& s = *found->second.setting;
    // Stays Unparsed when the client gives no usable value, so the key is reported and the field
    // keeps its value.
    Assigned a = Assigned::Unparsed;
    if (auto* p = std::get_if<std::string*>(&s.field)) {
      if (auto v = client->GetString(key)) **p = *v, a = Assigned::Ok;
    } else if (std::holds_alternative<float*>(s.field)) {
      auto d = client->GetDouble(key);
      if (d && std::isfinite(static_cast<float>(*d))) a = AssignNumber(s, static_cast<float>(*d));
    } else if (std::holds_alternative<int*>(s.field)) {
      // The low 32 bits, as the service's integer reads give them.
      if (auto n = client->GetLong(key))
        a = AssignNumber(s, static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(*n))));
    } else if (auto n = client->GetLong(key)) {
      *std::get<bool*>(s.field) = *n == 1, a = Assigned::Ok;
    }
    // Settings changed through a group are not counted, hence "applied directly" in the log line.
    if (a == Assigned::Ok) ++applied;
    m.Note(a, s, key, client->GetString(key).value_or(""));
  }
  eng::LogInfo("remote-config",
               "{} of {} remote key(s) applied directly, {} skipped as new-user "
               "keys",
               applied, keys.size(), skipped);
  m.Log();
}

// Merges one group under a prefix given by the caller, with the same exclusion and range rules as
// MergeAllKeys.
void RemoteConfigSDK::MergePreKeys(const SettingsGroup& map, const std::string& pre,
                                   std::vector<std::string>* unknown) {
  MergeState m(Table(), NewUserParams);
  m.MergeGroup(map, pre);
  // A caller that passes a list gets the unknown names appended to it. They are then cleared here,
  // so Log() does not report them as well.
  if (unknown) {
    unknown->insert(unknown->end(), m.unknown.begin(), m.unknown.end());
    m.unknown.clear();
  }
  m.Log();
}
