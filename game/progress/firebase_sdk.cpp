// FirebaseSDK: registration and the readiness check.
#include "game/progress/firebase_sdk.h"

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "platform/cloud_app.h"

// Runs the cloud check and publishes its result. Awake settles which object is registered, Start
// launches the check from that object, and the callback stores the status before raising
// onInitialized, so listeners already read the final value.
FirebaseSDK* FirebaseSDK::instance = nullptr;
FirebaseStatus FirebaseSDK::firebaseStatus = FirebaseStatus::INIT;

const char* ToString(FirebaseStatus s) {
  switch (s) {
    case FirebaseStatus::INIT: return "INIT";
    case FirebaseStatus::AVAILABLE: return "AVAILABLE";
    case FirebaseStatus::READY: return "READY";
    case FirebaseStatus::FAILED: return "FAILED";
  }
  return "INIT";
}

void FirebaseSDK::Awake() {
  // An object already marked destroyed does not block a new one, even while `instance` still
  // points to it.
  if (instance && instance != this && !instance->gameObject().isDestroyed()) {
    eng::LogInfo("firebase", "an instance is registered already; removing this copy");
    eng::GameObject::Destroy(&gameObject());
    return;
  }
  instance = this;
  registered_ = true;
  firebaseStatus = FirebaseStatus::INIT;  // this launch's check has not run yet
  // The check runs once per launch; later scenes keep this object.
  eng::GameObject::DontDestroyOnLoad(&gameObject());
}

void FirebaseSDK::Start() {
  // A copy turned away in Awake must not start a second check.
  if (!registered_) return;
  platform::CheckDependenciesAsync(eng::OwnerOf(*this), [this](platform::DependencyStatus st) {
    firebaseStatus = st.available ? FirebaseStatus::READY : FirebaseStatus::FAILED;
    if (st.available)
      eng::LogInfo("firebase", "cloud client ready");
    else if (st.configured)
      eng::LogWarning("firebase", "{}; settings come from the cache", st.reason);
    else
      eng::LogInfo("firebase", "{}; settings come from the cache", st.reason);
    onInitialized.Raise(st.available);
  });
}

void FirebaseSDK::OnDestroy() {
  // A rejected copy is destroyed too; without this test it would clear the registered object's
  // pointer.
  if (instance == this) instance = nullptr;
}
