// FirebaseSDK: the cloud readiness check of the loading scene. Registers the
// first object (later copies destroy themselves), runs the platform's
// dependency check when the scene starts and announces the result once.
#pragma once
#include "engine/core/event.h"
#include "engine/core/object.h"

enum class FirebaseStatus { INIT = 0, AVAILABLE = 1, READY = 2, FAILED = 3 };
const char* ToString(FirebaseStatus s);

class FirebaseSDK : public eng::Component {
 public:
  static FirebaseSDK* instance;
  // INIT until the check finishes, then READY or FAILED.
  static FirebaseStatus firebaseStatus;
  // Raised once, with success, when the check has finished (a later frame
  // than the scene start, so Start-time subscribers are in place).
  eng::Event<bool> onInitialized;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool registered_ = false;
};
