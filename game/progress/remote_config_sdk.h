// RemoteConfigSDK: the base of the settings object. It knows its settings
// only through a table of (name, type, field) that the derived class gives.
// A load reads the cache, waits for the cloud readiness check, fetches and
// activates the remote template, merges it into the settings, caches them
// and ends with EndLoad, which raises onLoaded once.
#pragma once
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace platform {
class RemoteConfigClient;
}

// One setting: its field name (also its remote key and cache key suffix) and
// the field it lives in; the field's type is the setting's type.
struct RemoteSetting {
  using Field = std::variant<std::string*, float*, int*, bool*>;
  RemoteSetting(std::string n, Field f, double lo = -std::numeric_limits<double>::infinity(),
                double hi = std::numeric_limits<double>::infinity())
      : name(std::move(n)), field(f), min(lo), max(hi) {}

  std::string name;
  Field field;
  // Numbers: the sane range. A value outside it (remote or cached) is never
  // applied: the setting takes `builtIn`, its value before the load.
  double min, max;
  std::optional<double> builtIn;
};

// How a value's text went into a setting.
enum class Assigned { Ok, Unparsed, OutOfRange };

// Members of a settings group, in document order: name -> value text.
using SettingsGroup = std::vector<std::pair<std::string, std::string>>;

class RemoteConfigSDK : public eng::Component {
 public:
  // Cache keys are prefix + setting name.
  static constexpr const char* prefix = "rc_";
  // Raised once, when the first load ends; a handler subscribed later is
  // never called. Subscribers unsubscribe themselves when they go.
  static eng::Event<> onLoaded;

  // Settings of the base.
  bool enableRemoteSync = true;
  std::string IronSourceSegment;
  std::string NewUserParams;
  int ForceUpdate = 0;

  // The remote-configuration client of this load (set when the readiness
  // check has answered).
  platform::RemoteConfigClient* FbRemoteConfigInstance = nullptr;

  // Loading scene: polled every frame.
  bool IsLoaded() const { return loaded; }

  // Scene start: the start hook runs InitRemoteConfig.
  void Start() override { OnStartHook(); }
  void OnDestroy() override;
  virtual void OnStartHook();
  // Ends the load; the first call wins. isNew: this launch's fetch succeeded.
  virtual void EndLoad(bool isNew);

  // Start hook: starts the load of this launch.
  void InitRemoteConfig();
  // The readiness check's answer: fetch when ready, else end with the cache.
  void LoadRemoteConfig(bool firebaseReady);
  // The fetch chain's last step: merge and cache on success, then EndLoad.
  void FetchComplete();

  // Applies the active remote configuration to the settings.
  void MergeAllKeys();
  // Applies one settings group; member names are prefixed with `pre`.
  // `unknown` collects full names that match no setting (logged here when null).
  void MergePreKeys(const SettingsGroup& map, const std::string& pre,
                    std::vector<std::string>* unknown = nullptr);
  // Writes every setting under its cache key and flushes the store.
  void SaveToPrefs();
  // Every setting takes its cached value where one is stored.
  void LoadFromPrefs();

  // The cache and the merge of the load (and tests): every setting of the
  // object, the base's four last.
  virtual std::vector<RemoteSetting> Settings();
  // The entry of `name` in `table`, or nullptr when no setting has that name.
  static RemoteSetting* FindSetting(std::vector<RemoteSetting>& table, const std::string& name);
  // The text of a settings group as name -> value text; false when it is not
  // a JSON object.
  static bool ParseSettingsGroup(const std::string& text, SettingsGroup& out);
  // A setting from a value's text: text as is, float a decimal number, int a
  // decimal integer in range, bool a decimal integer (true when 1). Unparsed,
  // and the setting unchanged, when the text does not parse; OutOfRange, and
  // the setting at its built-in value, when outside the setting's range.
  static Assigned AssignFromText(const RemoteSetting& s, const std::string& text);
  // A number the merge or the cache would put into `s`: Ok and assigned when
  // inside the range, else OutOfRange with the built-in value put back.
  static Assigned AssignNumber(const RemoteSetting& s, double value);
  // One warning per rejected setting (name -> the value's text), saying
  // where it came from (remote, cached).
  static void LogOutOfRange(const std::vector<RemoteSetting>& table,
                            const std::map<std::string, std::string>& rejected, const char* source);

 protected:
  bool loaded = false;

 private:
  eng::Routine CEndLoadAfter(double seconds);
  // Settings() with each number's built-in value: the values before the
  // first cache read or merge, taken then.
  std::vector<RemoteSetting> Table();
  std::unordered_map<std::string, double> builtIn_;
  // Fetch chain: settings -> fetch -> activate -> FetchComplete.
  void StartFetchChain();

  int readinessSubscription_ = 0;
};
