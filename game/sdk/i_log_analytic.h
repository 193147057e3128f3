// ILogAnalytic: where the analytics front sends each ad step.
#pragma once
#include <string>

#include "game/sdk/level_difficulty.h"

// Keeps the code that reports ad steps apart from the service that receives them. The reporting
// methods are pure virtual, so a step added here must also be added to each concrete
// implementation before it compiles. The virtual destructor lets an implementation be deleted
// through this interface.
class ILogAnalytic {
 public:
  virtual ~ILogAnalytic() = default;
  virtual void SendInterstitialAdCallEvent() = 0;
  virtual void SendInterstitialAdApiCalledEvent() = 0;
  virtual void SendInterstitialAdDisplayedEvent() = 0;
  virtual void SendRewardedAdCallEvent() = 0;
  virtual void SendRewardedAdApiCalledEvent() = 0;
  virtual void SendRewardedAdDisplayedEvent() = 0;
  virtual void SendRewardedAdCompleteEvent() = 0;
  virtual void SendAdShowMinorCustomEvent(const std::string& adType, const std::string& where) = 0;
  virtual void SendAdShowCustomEvent(const std::string& adType, int level,
                                     LevelDifficulty difficulty, const std::string& where) = 0;
  virtual void SendAdOpenCustomEvent(const std::string& adType) = 0;
  virtual void SendAdCompleteCustomEvent(const std::string& adType) = 0;
};
