// RemoteConfig: every tuning value of the game as a setting with its built-in
// default, and the parsed level-design document. The first object created
// stays registered (and survives scene loads); later copies destroy
// themselves.
#pragma once
#include <string>
#include <vector>

#include "game/progress/config_lv_design.h"
#include "game/progress/remote_config_sdk.h"

class RemoteConfig : public RemoteConfigSDK {
 public:
  static RemoteConfig* instance;

  // The level-design document; empty until the load has ended.
  ConfigLvDesign configLvDesign;

  // Settings, by their service key names -------------------------------------
  std::string LvDesign;  // empty: the built-in "Configs/LvDesign"
  std::string Max_BannerAdUnitId;
  std::string Max_InterstitialAdUnitId;
  std::string Max_RewardedAdUnitId;
  std::string Max_BannerAdUnitId_IOS;
  std::string Max_InterstitialAdUnitId_IOS;
  std::string Max_RewardedAdUnitId_IOS;
  std::string Max_SDKKey;
  std::string IRC_ADR;
  std::string IRC_IOS;
  float YSelected = 1;
  float ZSelected = 0;
  float TimeDelayNoThank = 5;
  int StartCoin = 500;
  float Ad_WaitMaxTime = 10;
  float Ad_DelayBeforeFirstFS = 30;
  float Ad_DelayBetweenFS = 30;
  float Ad_DelayBetweenRVAndFS = 15;
  int Ad_MaxGamesBetweenFS = 3;
  float atkPrice = 100;
  float winBonusCoin = 10;
  float loseBonusCoin = 3;
  int lvLimitAtkPrice = 20;
  int LvShowRate = 2;
  int ClampCoin = 0;
  float CoinSpawnRatio = 1.25f;
  int ClampDinoPrice = 0;
  int UpdateBannerSize = 1;
  int DailyGiftMode = 1;
  int LvShowDailyGift = 4;
  int CountTimeDontTouchMode = 0;
  int GoogleCMPMode = 1;
  int CollapBannerMode = 1;
  std::string IdCollapBannerADR;
  std::string IdMRecADR;
  std::string IdAOAADR;
  std::string IdAOAADR_Admob;
  std::string IdMRecADR_Admob;
  int MrecBottomSpace = 60;

  // Built-in defaults are the field initialisers; the SDK key comes from the build.
  RemoteConfig();
  // The one way to read a setting (or the level document): the registered
  // object, or the built-in defaults before one exists (tools, bare tests).
  // `instance` stays for the object itself: its load, scene wiring, writes.
  static const RemoteConfig& Get();
  // The built-in defaults: never registered, never loaded.
  static const RemoteConfig& BuiltIn();
  // Registration: the first object stays, later copies destroy themselves.
  void Awake() override;
  void OnDestroy() override;

  // Scene start: begins the load (only on the registered object).
  void OnStartHook() override;
  // Parses the level document, then ends the load (once).
  void EndLoad(bool isNew) override;
  // EndLoad: the setting LvDesign, else (empty, broken or without levels)
  // the built-in resource "Configs/LvDesign".
  void LoadConfigLvDesign();

  // The 39 settings above, then the base's.
  std::vector<RemoteSetting> Settings() override;

 private:
  bool registered_ = false;
};
