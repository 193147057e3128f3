// AdsManager: the ads facade. Minimal for now: filled in when the ads facade lands.
#pragma once
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"

// Difficulty carried with every full-screen ad request for analytics.
enum class LevelDifficulty { Easy = 0, Normal = 1, Hard = 2 };

class AdsManager : public eng::Component {
 public:
  static inline AdsManager* instance = nullptr;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  // Battle controller at scene start / each level / Fight: filled in when the ads facade lands.
  void ShowBanner() {}
  void HideMRec() {}
  void ShowMRec() {}
  void LoadCollapBanner() {}
  // HUD buy buttons, result screen claim: no ad system yet, so the desktop
  // stand-in pays the reward at once.
  void ShowRewardedAd(std::function<void()> onReward, std::function<void()> onFail, int level,
                      LevelDifficulty difficulty, const std::string& where, bool isRetry) {
    (void)onFail, (void)difficulty, (void)isRetry;
    eng::LogInfo("Ads: rewarded ad (level {}, where '{}') - no ad system, reward paid at once",
                 level, where);
    if (onReward) onReward();
  }
  // Result screen: one finished game counted; no ad system yet, nothing shown.
  void RequestInterstitialAd(std::function<void()> onReward, std::function<void()> onFail,
                             int level, LevelDifficulty difficulty, const std::string& where) {
    (void)onFail, (void)difficulty;
    eng::LogInfo("Ads: interstitial request (level {}, where '{}') - no ad system", level, where);
    if (onReward) onReward();
  }
  unsigned hooks() const override { return 0; }
};
