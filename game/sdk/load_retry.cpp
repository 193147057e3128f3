/*
 * Counts failed loads in a row and turns the count into a delay that doubles up to a cap. Warnings
 * thin out as failures go on: they come at tries 1, 2, 4, 8 and so on.
 */
#include "game/sdk/load_retry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

double LoadRetry::Failed(const std::string& error) {
  ++failures_;
  if (failures_ == 1)
    eng::LogWarning("ads", "{} failed to load: {}; retrying later", format_, error);
  else if ((failures_ & (failures_ - 1)) == 0)
    eng::LogWarning("ads", "{} still without an ad after {} tries ({})", format_, failures_, error);
  // The third failure waits four times the first delay, unless the cap is lower.
  const double grown = kFirstDelaySeconds * std::ldexp(1.0, std::min(failures_ - 1, 30));
  return std::min(grown, kMaxDelaySeconds);
}

void LoadRetry::Loaded() {
  if (failures_ > 1) eng::LogInfo("ads", "{} loaded after {} failed tries", format_, failures_);
  failures_ = 0;
}
