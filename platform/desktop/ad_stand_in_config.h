// What the desktop stand-in ad networks do: which formats fill, how long a
// load takes, how the viewer of a full-screen ad behaves and what an
// impression earns. Set by --ads and by the scenario step "ads".
#pragma once
#include <optional>
#include <string>

#include "engine/json/json.h"

namespace platform {

struct AdFill {
  bool rewarded = true;
  bool interstitial = true;
  bool banner = true;
  bool mrec = true;
  bool app_open = true;
};

// Auto: headless runs watch to the end, a window waits for the player.
// Player: only the close control closes it, headless too (as a window does).
enum class AdViewer { Auto, Watch, CloseEarly, Player };
// When the rewarded network reports the reward relative to the close: Late
// comes 0.25 s after it, AfterGrace 2 s after (past the game's wait).
enum class RewardTiming { BeforeClose, WithClose, Late, AfterGrace };

struct AdStandInConfig {
  AdFill fill = {};
  double loadSeconds = 0.5;
  AdViewer viewer = AdViewer::Auto;
  RewardTiming rewardTiming = RewardTiming::BeforeClose;
  // US dollars per impression; none: impressions carry no revenue.
  std::optional<double> revenue = 0.0020000000949949026;
};

// Applies the keys present in `j` (the object under "ads", or one holding
// "ads") over `config`. False with a reason when a key or value is wrong;
// `config` is then unchanged.
bool ApplyAdStandInJson(const eng::Json& j, AdStandInConfig& config, std::string& error);

// The same for a JSON text (the --ads flag).
bool ApplyAdStandInText(const std::string& text, AdStandInConfig& config, std::string& error);

// Short form for logs: "fill rewarded,interstitial,... load 0.5 s viewer watch".
std::string Describe(const AdStandInConfig& config);

}  // namespace platform
