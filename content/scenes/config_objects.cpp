// Start-up objects shared by the loading and the play scene.
#include "content/scenes/config_objects.h"

#include "content/scenes/scene_settings.h"
#include "engine/ui/sprite.h"
#include "game/battle/hp_bar_tint.h"
#include "game/progress/firebase_sdk.h"
#include "game/progress/global_config.h"
#include "game/progress/remote_config.h"
#include "game/ui/dont_destroy_onload.h"

namespace content {

FirebaseSDK* CreateFirebaseSDK() {
  return eng::GameObject::Create("FirebaseSDK")->AddComponent<FirebaseSDK>();
}

// The scene values go in right after the component is added and before its start, so that the
// cache and the remote service can still override them later.
RemoteConfig* CreateRemoteConfig() {
  auto* rc = eng::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
  ApplySceneSettings(*rc);
  return rc;
}

// Makes a new store on each call without looking for an existing one, so callers check
// GlobalConfig::instance first.
GlobalConfig* CreateGlobalConfig(bool keepAlive) {
  auto* obj = eng::GameObject::Create("GlobalConfig");
  obj->SetActive(false);  // wakes with its pictures set
  auto* gc = obj->AddComponent<GlobalConfig>();
  gc->spHpAlly = eng::ui::Sprite::MakeRoundedRect(4, kHpAllySprite);
  gc->spHpEnemy = eng::ui::Sprite::MakeRoundedRect(4, kHpEnemySprite);
  // Added while the object is still inactive, so it wakes together with the store.
  if (keepAlive) obj->AddComponent<DontDestroyOnload>();
  obj->SetActive(true);
  return gc;
}

}  // namespace content
