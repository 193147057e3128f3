// SettingUI: the settings popup with the sound switch and the data-use
// switch (the consent prompt's answer, to change at any time).
#pragma once
#include "engine/core/object.h"

class SettingUI : public eng::Component {
 public:
  // The settings popup last created.
  static inline SettingUI* instance = nullptr;

  // Set on the template: the switch's two looks.
  eng::GameObject* soundOnState = nullptr;
  eng::GameObject* soundOffState = nullptr;
  // The data-use switch's two looks: personalised ads allowed or not.
  eng::GameObject* adsConsentOnState = nullptr;
  eng::GameObject* adsConsentOffState = nullptr;

  // When the popup is created: registers, shows the switch, flies in.
  void Awake() override;
  void OnDestroy() override;
  // The switch's look follows GlobalConfig's sound flag.
  void UpdateSoundUI();
  // Sound switch: turns sound off (silently) or on (with the button sound).
  void OnClickSwitchSound();
  // The data-use switch's look follows the stored answer.
  void UpdateAdsConsentUI();
  // Data-use switch: the other answer, stored and passed to every ad SDK.
  void OnClickSwitchAdsConsent();
  // Close button.
  void Close();
  void Show();
  void Hide();

 private:
  bool hiding_ = false;
};
