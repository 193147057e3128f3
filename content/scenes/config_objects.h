// The start-up objects both scenes may create: the settings object, the
// cloud readiness check and the player-state store, set up the same way
// wherever they are made.
#pragma once
#include "engine/core/object.h"

class FirebaseSDK;
class GlobalConfig;
class RemoteConfig;

namespace content {

FirebaseSDK* CreateFirebaseSDK();
RemoteConfig* CreateRemoteConfig();
// With its health-bar pictures; `keepAlive` for a store made before the play
// scene (it then serves every later scene).
GlobalConfig* CreateGlobalConfig(bool keepAlive);

}  // namespace content
