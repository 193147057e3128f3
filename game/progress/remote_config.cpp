// RemoteConfig: settings registration, the settings table and the end of
// the load with the level document.
#include "game/progress/remote_config.h"

#include "engine/app/resources.h"
#include "engine/core/log.h"

RemoteConfig* RemoteConfig::instance = nullptr;

namespace {

constexpr const char* kBuiltInLvDesign = "Configs/LvDesign";

// Last resort when even the built-in document is unusable: one small level,
// so the play scene can still open.
ConfigLvDesign EmergencyLvDesign() {
  LvData lv;
  lv.lv = 1;
  lv.liAOData = {{"DINOSAUR", 1, 12}};
  lv.liEOData = {{"DINOSAUR", 1, 2}};
  ConfigLvDesign doc;
  doc.liLvData.push_back(lv);
  return doc;
}

}  // namespace

RemoteConfig::RemoteConfig() {
#ifdef FC_MAX_SDK_KEY
  // Build setting; never written in the source.
  Max_SDKKey = FC_MAX_SDK_KEY;
#endif
}

const RemoteConfig& RemoteConfig::Get() {
  return instance ? *instance : BuiltIn();
}

const RemoteConfig& RemoteConfig::BuiltIn() {
  static const RemoteConfig defaults;
  return defaults;
}

void RemoteConfig::Awake() {
  // A registered object already on its way out is no longer live.
  if (instance && instance != this && !instance->gameObject().isDestroyed()) {
    eng::LogInfo("remote-config", "an instance is registered already; removing this copy");
    eng::GameObject::Destroy(&gameObject());
    return;
  }
  instance = this;
  registered_ = true;
  // The loaded settings serve every later scene.
  eng::GameObject::DontDestroyOnLoad(&gameObject());
}

void RemoteConfig::OnDestroy() {
  if (instance == this) instance = nullptr;
  RemoteConfigSDK::OnDestroy();
}

void RemoteConfig::OnStartHook() {
  if (!registered_) return;  // a copy waiting for its destruction
  RemoteConfigSDK::OnStartHook();
}

void RemoteConfig::EndLoad(bool /*isNew*/) {
  if (loaded || !registered_) return;
  LoadConfigLvDesign();
  RemoteConfigSDK::EndLoad(false);
}

void RemoteConfig::LoadConfigLvDesign() {
  std::string error;
  if (!LvDesign.empty()) {
    if (auto doc = ParseConfigLvDesign(LvDesign, error)) {
      configLvDesign = std::move(*doc);
      eng::LogInfo("level-design", "{} levels from the settings", configLvDesign.liLvData.size());
      return;
    }
    eng::LogError("remote-config", "Level design from the settings is unusable ({}); using {}",
                  error, kBuiltInLvDesign);
  }
  if (auto text = eng::Resources::LoadText(kBuiltInLvDesign)) {
    if (auto doc = ParseConfigLvDesign(*text, error)) {
      configLvDesign = std::move(*doc);
      eng::LogInfo("level-design", "{} levels from {}", configLvDesign.liLvData.size(),
                   kBuiltInLvDesign);
      return;
    }
    eng::LogError("remote-config", "Built-in level design {} is unusable ({})", kBuiltInLvDesign,
                  error);
  } else {
    eng::LogError("remote-config", "Built-in level design {} is missing", kBuiltInLvDesign);
  }
  configLvDesign = EmergencyLvDesign();
  eng::LogError("level-design", "playing a single stand-in level");
}

std::vector<RemoteSetting> RemoteConfig::Settings() {
  // Sane ranges: a value outside one would cost coins on a win, divide by
  // zero, stall the level checks or hide the game behind an ad.
  constexpr double kMaxCoinSetting = 1e9, kDaySeconds = 86400;
  constexpr double kMaxLevelSetting = 999'999'999;  // the highest stored level
  std::vector<RemoteSetting> table = {
      {"LvDesign", &LvDesign},
      {"Max_BannerAdUnitId", &Max_BannerAdUnitId},
      {"Max_InterstitialAdUnitId", &Max_InterstitialAdUnitId},
      {"Max_RewardedAdUnitId", &Max_RewardedAdUnitId},
      {"Max_BannerAdUnitId_IOS", &Max_BannerAdUnitId_IOS},
      {"Max_InterstitialAdUnitId_IOS", &Max_InterstitialAdUnitId_IOS},
      {"Max_RewardedAdUnitId_IOS", &Max_RewardedAdUnitId_IOS},
      {"Max_SDKKey", &Max_SDKKey},
      {"IRC_ADR", &IRC_ADR},
      {"IRC_IOS", &IRC_IOS},
      {"YSelected", &YSelected, -10, 10},
      {"ZSelected", &ZSelected, -10, 10},
      {"TimeDelayNoThank", &TimeDelayNoThank, 0, 60},
      {"StartCoin", &StartCoin, 0, kMaxCoinSetting},
      {"Ad_WaitMaxTime", &Ad_WaitMaxTime, 0, kDaySeconds},
      {"Ad_DelayBeforeFirstFS", &Ad_DelayBeforeFirstFS, 0, kDaySeconds},
      {"Ad_DelayBetweenFS", &Ad_DelayBetweenFS, 0, kDaySeconds},
      {"Ad_DelayBetweenRVAndFS", &Ad_DelayBetweenRVAndFS, 0, kDaySeconds},
      {"Ad_MaxGamesBetweenFS", &Ad_MaxGamesBetweenFS, 0, 1000},
      {"atkPrice", &atkPrice, 0.01, kMaxCoinSetting},
      {"winBonusCoin", &winBonusCoin, 0, 1000},
      {"loseBonusCoin", &loseBonusCoin, 0, 1000},
      {"lvLimitAtkPrice", &lvLimitAtkPrice, 1, kMaxLevelSetting},
      {"LvShowRate", &LvShowRate, 0, kMaxLevelSetting},
      {"ClampCoin", &ClampCoin, 0, 1},
      {"CoinSpawnRatio", &CoinSpawnRatio, 0, 100},
      {"ClampDinoPrice", &ClampDinoPrice, 0, 1},
      {"UpdateBannerSize", &UpdateBannerSize, 0, 1},
      {"DailyGiftMode", &DailyGiftMode, 0, 1},
      {"LvShowDailyGift", &LvShowDailyGift, 0, kMaxLevelSetting},
      {"CountTimeDontTouchMode", &CountTimeDontTouchMode, 0, 1},
      {"GoogleCMPMode", &GoogleCMPMode, 0, 1},
      {"CollapBannerMode", &CollapBannerMode, 0, 1},
      {"IdCollapBannerADR", &IdCollapBannerADR},
      {"IdMRecADR", &IdMRecADR},
      {"IdAOAADR", &IdAOAADR},
      {"IdAOAADR_Admob", &IdAOAADR_Admob},
      {"IdMRecADR_Admob", &IdMRecADR_Admob},
      {"MrecBottomSpace", &MrecBottomSpace, 0, 1000},
  };
  for (auto& s : RemoteConfigSDK::Settings()) table.push_back(std::move(s));
  return table;
}
