/*
 * Makes a new object per call and adds an AdsManager.
 */
#include "game/sdk/runner.h"

#include "engine/core/object.h"
#include "game/sdk/ads_manager.h"

void Runner::Run() {
  eng::GameObject::Create("[AdsManager]")->AddComponent<AdsManager>();
}
