// SettingUI: sound switch and the fly-in / fly-back of the popup.
#include "game/ui/setting_ui.h"

#include <cassert>

#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "game/progress/global_config.h"
#include "game/sdk/ad_calls.h"
#include "game/sdk/ad_consent.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_services.h"

// Runs the settings popup from creation to destruction. Awake publishes the instance, draws both
// switches from the stored values and starts the fly-in. A switch press changes the stored value
// first and then redraws from it, so the look follows the store and not the press. Closing starts
// a fly-back whose scale tween destroys the object at its end, so the popup outlives the press by
// 0.3 s.
void SettingUI::Awake() {
  instance = this;
  UpdateSoundUI();
  UpdateAdsConsentUI();
  Show();
}

void SettingUI::OnDestroy() {
  // A newer popup may have registered during this one's fly-back; its pointer must stay.
  if (instance == this) instance = nullptr;
}

void SettingUI::UpdateSoundUI() {
  assert(GlobalConfig::instance && "every scene with a popup has the player store");
  const bool on = GlobalConfig::instance->isTurnOnSound;
  if (soundOnState) soundOnState->SetActive(on);
  if (soundOffState) soundOffState->SetActive(!on);
}

void SettingUI::OnClickSwitchSound() {
  GlobalConfig* gc = GlobalConfig::instance;
  if (!gc) {
    eng::LogWarning("settings", "no player store; the sound switch does nothing");
    return;
  }
  if (gc->isTurnOnSound)
    gc->TurnOffSound();
  else
    gc->TurnOnSound();
  eng::LogInfo("settings", "sound {}", gc->isTurnOnSound ? "on" : "off");
  UpdateSoundUI();
  ui_services::PlayButton();
}

void SettingUI::UpdateAdsConsentUI() {
  const bool given = AdConsentGiven();
  if (adsConsentOnState) adsConsentOnState->SetActive(given);
  if (adsConsentOffState) adsConsentOffState->SetActive(!given);
}

void SettingUI::OnClickSwitchAdsConsent() {
  ChangeAdConsent(!AdConsentGiven());
  UpdateAdsConsentUI();
  ui_services::PlayButton();
}

void SettingUI::Close() {
  Hide();
  ui_services::PlayButton();
}

void SettingUI::Show() {
  UIController* hud = UIController::instance;
  if (hud && hud->settingIcon) transform().SetPosition(hud->settingIcon->position());
  eng::DoLocalMove(&gameObject(), glm::vec3(0), 0.3f);
  transform().SetLocalScale(glm::vec3(0));
  eng::DoScale(&gameObject(), glm::vec3(1), 0.3f).SetEase(eng::Ease::OutBack);
  ad_calls::ShowMRec(&gameObject());
}

void SettingUI::Hide() {
  // A second close during the fly-back stops here, so the destroy callback is set up once.
  if (hiding_) return;
  hiding_ = true;
  // A fly-in still running would pull towards scale 1 against the fly-back.
  eng::KillTweens(&gameObject());
  UIController* hud = UIController::instance;
  if (hud && hud->settingIcon) eng::DoMove(&gameObject(), hud->settingIcon->position(), 0.3f);
  // The callback tests a Ref because the popup may be gone before the tween ends.
  eng::Ref<eng::GameObject> ref(&gameObject());
  eng::DoScale(&gameObject(), glm::vec3(0), 0.3f).OnComplete([ref] {
    if (ref) eng::GameObject::Destroy(ref.get());
  });
  ad_calls::HideMRec(&gameObject());
}
