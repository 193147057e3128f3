// The bot player (--bot): plays the real game the way a finger does, through
// the scenario runner's pointer steps, and keeps the balance report.
//
// Strategy, one action at a time, each once the screen has been still for a
// moment (popups and tweens settle first):
//   1. answers the data prompt with yes, claims the daily gift when it shows,
//      closes the rating prompt, the new-card popup and any other popup;
//   2. follows the tutorial: presses the button the hand points at, taps
//      the hint panels;
//   3. on the result screen claims (with an ad only when ads are on and the
//      network has one ready), which retries the level after a loss;
//   4. while preparing: merges an equal pair (lowest level first; the merged
//      dinosaur lands on the front one, the warrior on the back one), else buys
//      the cheaper affordable unit while a slot is free, else moves a dinosaur
//      forward or a warrior back onto a free slot, else presses Fight.
// The same seed plays the same game.
#pragma once
#include <memory>
#include <string>

#include "app/script/scenario.h"

namespace app {

struct BotOptions {
  int levels = 60;        // stop after winning this many levels
  std::string reportDir;  // empty: no CSV
  bool watchAds = false;  // claim with an ad when one is ready
  // Game seconds one level may take before the bot gives up (the step fails).
  double levelLimitSeconds = 1800;
  bool printProgress = true;  // one line per level on stdout
};

// The bot as one script step: runs until `levels` levels are won.
std::unique_ptr<Step> MakeBotStep(BotOptions options);

}  // namespace app
