// The bot player's balance report: one record per level won, the progress
// line printed when a level is done, and the CSV files a designer plots.
#pragma once
#include <string>
#include <vector>

namespace app {

// One fight: how long it took and how close it was, read when it ended.
struct FightRecord {
  int attempt = 0;  // 1 for the level's first fight
  bool won = false;
  double seconds = 0;
  int allies = 0, alliesStanding = 0;  // units at the start, living at the end
  double allyHpLeft = 0;               // living allies' hit points / all allies' at the start
  int enemies = 0, enemiesStanding = 0;
  double enemyHpLeft = 0;
};

struct LevelRecord {
  int level = 0;  // as the HUD shows it (stored level + 1)
  int attempts = 0;
  double coinsBefore = 0;  // balance when the level was first prepared
  double coinsAfter = 0;   // balance once the win was claimed
  int bought = 0;          // units bought over all attempts
  int merged = 0;
  int strongestUnit = 0;            // highest unit level on the grid at the winning fight
  std::vector<FightRecord> fights;  // one per attempt
  int adsWatched = 0;
  int tutorialStep = 0;  // stored tutorial step once the level is won

  double MeanFightSeconds() const;
  // The winning fight's share of ally hit points left: lower is closer.
  double WinHpLeft() const;
};

namespace balance_report {

inline constexpr const char* kHeader =
    "level,attempts,coins_before,coins_after,bought,merged,strongest_unit,fight_seconds,"
    "ads_watched,tutorial_step";
// DIR/fights.csv, one row per fight: how close each one was.
inline constexpr const char* kFightsHeader =
    "level,attempt,result,fight_seconds,allies,allies_standing,ally_hp_left,enemies,"
    "enemies_standing,enemy_hp_left";

// One CSV line (no newline).
std::string CsvRow(const LevelRecord& r);
std::string FightRow(int level, const FightRecord& f);
// The terminal line of a finished level.
std::string ProgressLine(const LevelRecord& r);
// Writes DIR/levels.csv and DIR/fights.csv (creating DIR); false with the reason.
bool WriteCsv(const std::string& dir, const std::vector<LevelRecord>& records, std::string& error);

}  // namespace balance_report
}  // namespace app
