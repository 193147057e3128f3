// Balance report rows, progress lines and the CSV files.
#include "app/bot/bot_report.h"

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "engine/app/atomic_file.h"

namespace app {

// Averages the length of all the level's fights, lost ones included: fights of 10 s and 20 s give
// 15. A level with no fights gives 0, because dividing by a zero count would yield NaN in the
// report.
double LevelRecord::MeanFightSeconds() const {
  if (fights.empty()) return 0;
  double sum = 0;
  for (const FightRecord& f : fights) sum += f.seconds;
  return sum / static_cast<double>(fights.size());
}

// Takes the share from the first won fight in list order. A record without a win gives 0, which
// looks the same as a win with nothing left.
double LevelRecord::WinHpLeft() const {
  for (const FightRecord& f : fights)
    if (f.won) return f.allyHpLeft;
  return 0;
}

namespace balance_report {
namespace {

// Replaced whole, so a run stopped halfway or a full disk leaves a readable file.
bool WriteFile(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write,
               std::string& error) {
  // The whole text is built in memory first, so the callback needs no error handling and the disk
  // is touched by a single call.
  std::ostringstream text;
  write(text);
  return eng::WriteFileAtomically(path.string(), text.str(), error);
}

}  // namespace

// The ten values must stay in the order of the columns in kHeader. Nothing is quoted, since each
// value is a number.
std::string CsvRow(const LevelRecord& r) {
  // Balances are whole coins but may pass 2^63: written without exponent.
  return fmt::format("{},{},{:.0f},{:.0f},{},{},{},{:.2f},{},{}", r.level, r.attempts,
                     r.coinsBefore, r.coinsAfter, r.bought, r.merged, r.strongestUnit,
                     r.MeanFightSeconds(), r.adsWatched, r.tutorialStep);
}

// Follows the column order of kFightsHeader. The level is passed in because FightRecord does not
// carry it.
std::string FightRow(int level, const FightRecord& f) {
  return fmt::format("{},{},{},{:.2f},{},{},{:.3f},{},{},{:.3f}", level, f.attempt,
                     f.won ? "win" : "loss", f.seconds, f.allies, f.alliesStanding, f.allyHpLeft,
                     f.enemies, f.enemiesStanding, f.enemyHpLeft);
}

std::string ProgressLine(const LevelRecord& r) {
  return fmt::format(
      "level {:>3}: {} attempt{}, coins {:.0f} -> {:.0f}, bought {}, merged {}, strongest lv {}, "
      "fight {:.1f} s, {:.0f}% ally hp left, tutorial step {}{}",
      r.level, r.attempts, r.attempts == 1 ? "" : "s", r.coinsBefore, r.coinsAfter, r.bought,
      r.merged, r.strongestUnit, r.MeanFightSeconds(), r.WinHpLeft() * 100, r.tutorialStep,
      r.adsWatched ? fmt::format(", {} ad(s)", r.adsWatched) : "");
}

bool WriteCsv(const std::string& dir, const std::vector<LevelRecord>& records, std::string& error) {
  std::error_code ec;
  // A directory that already exists leaves ec clear, so the report can be rewritten after each
  // level.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = fmt::format("cannot create '{}': {}", dir, ec.message());
    return false;
  }
  const std::filesystem::path root(dir);
  // The && means fights.csv is attempted only after levels.csv was written. If the second write
  // fails, the new levels.csv stays in place.
  return WriteFile(
             root / "levels.csv",
             [&](std::ostream& out) {
               out << kHeader << '\n';
               for (const LevelRecord& r : records) out << CsvRow(r) << '\n';
             },
             error) &&
         WriteFile(
             root / "fights.csv",
             [&](std::ostream& out) {
               out << kFightsHeader << '\n';
               for (const LevelRecord& r : records)
                 for (const FightRecord& f : r.fights) out << FightRow(r.level, f) << '\n';
             },
             error);
}

}  // namespace balance_report
}  // namespace app
