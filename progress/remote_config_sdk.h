// RemoteConfigSDK: the base of the settings object. It knows its settings
// only through a table of (name, type, field) that the derived class gives,
// runs the load of a launch and ends it with EndLoad, which raises onLoaded
// once.
#pragma once
#include <string>
#include <variant>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

// One setting: its field name (also its remote key and cache key suffix) and
// the field it lives in.
struct RemoteSetting {
  std::string name;
  std::variant<std::string*, float*, int*, bool*> field;
};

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

  // Loading scene: polled every frame.
  bool IsLoaded() const { return loaded; }

  // Scene start: the start hook runs InitRemoteConfig.
  void Start() override { OnStartHook(); }
  virtual void OnStartHook();
  // Ends the load; the first call wins. isNew: this launch's fetch succeeded.
  virtual void EndLoad(bool isNew);

  // Start hook: starts the load of this launch.
  void InitRemoteConfig();

  // The cache and the merge of the load (and tests): every setting of the
  // object, the base's four last.
  virtual std::vector<RemoteSetting> Settings();
  // The entry of `name` in `table`, or nullptr when no setting has that name.
  static RemoteSetting* FindSetting(std::vector<RemoteSetting>& table, const std::string& name);

 protected:
  bool loaded = false;

 private:
  eng::Routine CEndLoadAfter(double seconds);
  // Cache read and remote fetch; hooked up when the cloud load lands. Until
  // then the load ends on the next frame with the built-in values.
  void BeginCloudLoad();
};
