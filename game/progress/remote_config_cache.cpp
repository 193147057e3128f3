// RemoteConfigSDK: the settings cache in the preference store, one entry per
// setting under "rc_" + name (bool as an int 1 or 0).
#include <fmt/format.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/progress/remote_config_sdk.h"

namespace {
// Joins the call operators of several lambdas, so std::visit picks the one that takes the pointer
// type a setting holds.
template <class... F>
struct Overload : F... {
  using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;
}  // namespace

// Writes every setting, changed or not. Settings() is enough here, as saving needs no built-in
// values.
void RemoteConfigSDK::SaveToPrefs() {
  eng::Prefs& store = eng::Prefs::Get();
  for (const RemoteSetting& s : Settings()) {
    const std::string key = std::string(prefix) + s.name;
    std::visit(
        Overload{[&](std::string* v) { store.SetString(key, *v); },
                 [&](float* v) { store.SetFloat(key, *v); }, [&](int* v) { store.SetInt(key, *v); },
                 [&](bool* v) { store.SetInt(key, *v ? 1 : 0); }},
        s.field);
  }
  store.Flush();
}

// Each getter takes the field's current value as its default, so a setting without a cache entry
// keeps what it has.
void RemoteConfigSDK::LoadFromPrefs() {
  const eng::Prefs& store = eng::Prefs::Get();
  int cached = 0;
  // Must come before the first assignment below: the first Table() call records the current
  // numbers as the built-in ones, and AssignNumber falls back to those.
  const std::vector<RemoteSetting> table = Table();
  // A value cached before ranges were checked is not applied either.
  std::map<std::string, std::string> rejected;
  // A cached CoinSpawnRatio of 250 is outside 0..100: the field goes back to 1.25 and "250" is
  // kept for the warning.
  auto number = [&](const RemoteSetting& s, double v, const std::string& shown) {
    if (AssignNumber(s, v) == Assigned::OutOfRange) rejected[s.name] = shown;
  };
  for (const RemoteSetting& s : table) {
    const std::string key = std::string(prefix) + s.name;
    if (store.HasKey(key)) ++cached;
    std::visit(Overload{[&](std::string* v) { *v = store.GetString(key, *v); },
                        [&](float* v) {
                          // NaN is caught before the range check, which would replace the current
                          // value with the built-in one.
                          const float f = store.GetFloat(key, *v);
                          if (std::isfinite(f))
                            number(s, f, fmt::format("{}", f));
                          else
                            eng::LogWarning("remote-config",
                                            "cached {} is not a number; keeping {}", key, *v);
                        },
                        [&](int* v) {
                          const int n = store.GetInt(key, *v);
                          number(s, n, std::to_string(n));
                        },
                        [&](bool* v) { *v = store.GetInt(key, *v ? 1 : 0) == 1; }},
               s.field);
  }
  if (cached > 0) eng::LogInfo("remote-config", "{} settings read from the cache", cached);
  LogOutOfRange(table, rejected, "cached");
}
