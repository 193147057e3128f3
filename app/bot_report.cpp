// Balance report rows, progress lines and the CSV file.
#include "app/bot_report.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <numeric>

namespace app {

double LevelRecord::MeanFightSeconds() const {
  if (fightSeconds.empty()) return 0;
  // The 0.0 start value makes the sum a double; an int 0 would cut the fraction off at each
  // addition.
  return std::accumulate(fightSeconds.begin(), fightSeconds.end(), 0.0) /
         static_cast<double>(fightSeconds.size());
}

namespace balance_report {

// Nine values in the column order of kHeader; a column added to one must be added to the other at
// the same place.
std::string CsvRow(const LevelRecord& r) {
  // Balances are whole coins but may pass 2^63: written without exponent.
  return fmt::format("{},{},{:.0f},{:.0f},{},{},{},{:.2f},{}", r.level, r.attempts, r.coinsBefore,
                     r.coinsAfter, r.bought, r.merged, r.strongestUnit, r.MeanFightSeconds(),
                     r.adsWatched);
}

std::string ProgressLine(const LevelRecord& r) {
  return fmt::format(
      "level {:>3}: {} attempt{}, coins {:.0f} -> {:.0f}, bought {}, merged {}, strongest lv {}, "
      "fight {:.1f} s{}",
      r.level, r.attempts, r.attempts == 1 ? "" : "s", r.coinsBefore, r.coinsAfter, r.bought,
      r.merged, r.strongestUnit, r.MeanFightSeconds(),
      r.adsWatched ? fmt::format(", {} ad(s)", r.adsWatched) : "");
}

bool WriteCsv(const std::string& dir, const std::vector<LevelRecord>& records, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = fmt::format("cannot create '{}': {}", dir, ec.message());
    return false;
  }
  const auto path = std::filesystem::path(dir) / "levels.csv";
  // The temporary file sits in the same directory as the target, so the rename does not cross file
  // systems.
  const auto tmp = std::filesystem::path(dir) / "levels.csv.tmp";
  {
    // The inner block closes the stream before the rename below. Opening with trunc drops whatever
    // an earlier run left in the temporary file.
    std::ofstream out(tmp, std::ios::trunc);
    if (!out) {
      error = fmt::format("cannot write '{}'", tmp.string());
      return false;
    }
    out << kHeader << '\n';
    for (const LevelRecord& r : records) out << CsvRow(r) << '\n';
    // Rows are buffered, so a full disk may show up only here. A stream that already failed on an
    // earlier row also tests false at this point.
    if (!out.flush()) {
      error = fmt::format("cannot write '{}'", tmp.string());
      return false;
    }
  }
  // Replaced whole, so a run stopped halfway leaves a readable file.
  std::filesystem::rename(tmp, path, ec);
  // When the rename fails, the finished rows remain in levels.csv.tmp.
  if (ec) {
    error = fmt::format("cannot replace '{}': {}", path.string(), ec.message());
    return false;
  }
  return true;
}

}  // namespace balance_report
}  // namespace app
