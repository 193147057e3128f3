// LogAnalytic: the analytics front through which the ads facade reports
// every step of an ad. Main thread only.
#pragma once
#include <memory>
#include <string>

#include "game/sdk/i_log_analytic.h"

class LogAnalytic {
 public:
  // Every logging call: makes the sink on first use.
  static void InitAnalyticIfNeeded();
  // The sink in use, or nullptr before the first call (tests).
  static ILogAnalytic* sink() { return _analytic.get(); }

  static void LogInterstitialAdCallEvent();
  static void LogInterstitialAdApiCalledEvent();
  static void LogInterstitialAdDisplayedEvent();
  static void LogRewardedAdCallEvent();
  static void LogRewardedAdApiCalledEvent();
  static void LogRewardedAdDisplayedEvent();
  static void LogRewardedAdCompleteEvent();
  static void LogAdShowMinorCustomEvent(const std::string& adType, const std::string& where);
  static void LogAdShowCustomEvent(const std::string& adType, int level, LevelDifficulty difficulty,
                                   const std::string& where);
  static void LogAdOpenCustomEvent(const std::string& adType);
  static void LogAdCompleteCustomEvent(const std::string& adType);

 private:
  static inline std::unique_ptr<ILogAnalytic> _analytic;
};
