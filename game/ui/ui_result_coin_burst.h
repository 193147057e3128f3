// CoinBurst: the result screen's coin burst. Coins taken from a pool burst
// out of the payout on the panel and fly to the coin counter of the screen
// canvas; the last one lands within `seconds`, before the claim credits the
// coins.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"

class CoinBurst : public eng::Component {
 public:
  // Template data: the pool of coin images, where the coins burst out and
  // where they land. The coins fly as children of this object, which covers
  // the screen above the panel.
  std::string coinPool;
  eng::Transform* from = nullptr;
  eng::Transform* to = nullptr;
  int count = 12;
  float seconds = 0.9f;
  float spread = 120;  // burst radius, canvas units

  // The result screen's claim; `onFirstLanding` runs when the first coin
  // reaches the counter (at once when no coin can fly).
  void Play(std::function<void()> onFirstLanding = {});
  // Coins still on their way.
  int inFlight() const { return static_cast<int>(coins_.size()); }
  bool isPlaying() const { return !coins_.empty(); }

  // Hidden with the screen: coins still flying go back to their pool.
  void OnDisable() override;

 private:
  void Land(eng::GameObject* coin);
  void Landed();
  void Punch();
  std::vector<eng::Ref<eng::GameObject>> coins_;
  std::function<void()> onFirstLanding_;
};
