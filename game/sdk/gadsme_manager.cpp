#include "game/sdk/gadsme_manager.h"

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/render/camera.h"
#include "game/sdk/ad_consent.h"
#include "game/sdk/ad_revenue.h"

void GadsmeManager::Start() {
  eng::StartRoutine(this, CStart());
}

eng::Routine GadsmeManager::CStart() {
  // The partner serves ads once started: not before the consent answer.
  if (!AdConsentAnswered()) eng::LogInfo("gadsme", "waiting for the consent answer");
  while (!AdConsentAnswered()) co_await eng::next_frame();
  auto& sdk = platform::InGameAdsSdk::Get();
  sdk.SetConsent(AdConsentGiven());
  sdk.Init();
  // The partner reports from its own thread; the report runs on the main one.
  subscription_ =
      sdk.onImpression.Subscribe([this, alive = aliveToken()](platform::InGameImpression i) {
        eng::PostToMain(alive, [this, i] { OnImpression(i); });
      });
}

void GadsmeManager::OnDestroy() {
  if (instance == this) instance = nullptr;
  if (subscription_) platform::InGameAdsSdk::Get().onImpression.Unsubscribe(subscription_);
}

void GadsmeManager::SetCam() {
  platform::InGameAdsSdk::Get().SetCamera(eng::Camera::main());
}

void GadsmeManager::OnImpression(const platform::InGameImpression& impression) {
  ad_revenue::ReportInGame(impression);
}
