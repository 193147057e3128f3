// CountDownDontTouch: idle seconds on the game clock, reset by every touch.
#include "game/progress/count_down_dont_touch.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/progress/remote_config.h"
#include "game/sdk/ad_calls.h"

// Sums frame time and asks for an ad when the sum reaches the delay, then restarts from zero, so
// an untouched screen asks again after each further delay; mode 0 freezes the sum.
void CountDownDontTouch::Update() {
  const RemoteConfig& rc = RemoteConfig::Get();
  if (rc.CountTimeDontTouchMode == 0) return;
  time += eng::Time().deltaTime;
  if (eng::Input::GetMouseButton()) time = 0;
  if (time >= rc.Ad_DelayBetweenFS) {
    time = 0;
    eng::LogInfo("progress", "Idle for {} s: asking for an interstitial", rc.Ad_DelayBetweenFS);
    ad_calls::RequestInterstitialAd();
  }
}
