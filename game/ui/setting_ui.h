// SettingUI: the settings popup with the sound switch.
#pragma once
#include "engine/core/object.h"

class SettingUI : public eng::Component {
 public:
  // The settings popup last created.
  static inline SettingUI* instance = nullptr;

  // Set on the template: the switch's two looks.
  eng::GameObject* soundOnState = nullptr;
  eng::GameObject* soundOffState = nullptr;

  // When the popup is created: registers, shows the switch, flies in.
  void Awake() override;
  void OnDestroy() override;
  // The switch's look follows GlobalConfig's sound flag.
  void UpdateSoundUI();
  // Sound switch: turns sound off (silently) or on (with the button sound).
  void OnClickSwitchSound();
  // Close button.
  void Close();
  void Show();
  void Hide();

 private:
  bool hiding_ = false;
};
