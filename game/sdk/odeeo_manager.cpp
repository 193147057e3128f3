// The audio-ad partner's callbacks come from its worker thread; each is
// handed to the main thread, bound to this component.
#include "game/sdk/odeeo_manager.h"

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "game/sdk/ad_consent.h"
#include "game/sdk/ad_revenue.h"

void OdeeoManager::Start() {
  eng::StartRoutine(this, CStart());
}

eng::Routine OdeeoManager::CStart() {
  // The partner serves ads once started: not before the consent answer.
  if (!AdConsentAnswered()) eng::LogInfo("odeeo", "waiting for the consent answer");
  while (!AdConsentAnswered()) co_await eng::next_frame();
  auto& sdk = platform::AudioAdsSdk::Get();
  // Consent is handed over before Initialize, so the partner already has the answer when it
  // starts.
  sdk.SetConsent(AdConsentGiven());
  // Subscribed before Initialize, so a success reported during that call is not missed. The token
  // is captured by value because the callback runs later, on another thread.
  initSubscription_ = sdk.onInitializationSuccess.Subscribe([this, alive = aliveToken()] {
    eng::PostToMain(alive, [this] { OnInitializationSuccess(); });
  });
  sdk.Initialize(app_key);
}

void OdeeoManager::OnDestroy() {
  // A newer component's Awake may have taken over the pointer; then it must stay.
  if (instance == this) instance = nullptr;
  // Still zero when the component goes away before CStart has got past the consent wait.
  if (initSubscription_)
    platform::AudioAdsSdk::Get().onInitializationSuccess.Unsubscribe(initSubscription_);
}

void OdeeoManager::OnInitializationSuccess() {
  auto& sdk = platform::AudioAdsSdk::Get();
  sdk.CreateAudioIconAd(icon_placement_id);
  // Set only after the placement is created: from here on AudioIconSlot moves, sizes and hides the
  // icon, replacing the values below.
  iconCreated = true;
  sdk.SetIconPosition(icon_placement_id, platform::IconAnchor::CenterLeft, 0, -150);
  sdk.SetIconSize(icon_placement_id, 40);
  platform::AudioPlacementEvents* events = sdk.Placement(icon_placement_id);
  if (!events) return;
  const eng::AliveToken alive = aliveToken();
  events->onImpression.Subscribe([this, alive](platform::AudioImpression i) {
    eng::PostToMain(alive, [this, i] { AdOnImpression(i); });
  });
  events->onAvailabilityChanged.Subscribe(
      [this, alive](bool available, platform::AudioAdData data) {
        // Both values are copied into the posted call, which runs after this callback has
        // returned.
        eng::PostToMain(alive, [this, available, data] { OnAvailabilityChanged(available, data); });
      });
}

void OdeeoManager::OnAvailabilityChanged(bool available, const platform::AudioAdData&) {
  // Only a change to available acts; each one asks for the icon again.
  if (available) ShowIconAd();
}

void OdeeoManager::ShowIconAd() {
  platform::AudioAdsSdk::Get().ShowAd(icon_placement_id);
}

void OdeeoManager::AdOnImpression(const platform::AudioImpression& impression) {
  ad_revenue::ReportAudio(impression);
}
