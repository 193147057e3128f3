// The bot player's balance report: one record per level won, the progress
// line printed when a level is done, and the CSV a designer plots.
#pragma once
#include <string>
#include <vector>

namespace app {

struct LevelRecord {
  int level = 0;  // as the HUD shows it (stored level + 1)
  int attempts = 0;
  double coinsBefore = 0;  // balance when the level was first prepared
  double coinsAfter = 0;   // balance once the win was claimed
  int bought = 0;          // units bought over all attempts
  int merged = 0;
  int strongestUnit = 0;             // highest unit level on the grid at the winning fight
  std::vector<double> fightSeconds;  // one per attempt
  int adsWatched = 0;

  double MeanFightSeconds() const;
};

namespace balance_report {

inline constexpr const char* kHeader =
    "level,attempts,coins_before,coins_after,bought,merged,strongest_unit,fight_seconds,"
    "ads_watched";

// One CSV line (no newline).
std::string CsvRow(const LevelRecord& r);
// The terminal line of a finished level.
std::string ProgressLine(const LevelRecord& r);
// Writes DIR/levels.csv (creating DIR); false with the reason.
bool WriteCsv(const std::string& dir, const std::vector<LevelRecord>& records, std::string& error);

}  // namespace balance_report
}  // namespace app
