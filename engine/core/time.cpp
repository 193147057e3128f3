/*
 * Converts between calendar dates and seconds since 1970, and keeps a local clock on top of that.
 * Both directions go through a day count, which Parse also uses to reject impossible dates. The
 * clock has two modes: the system's time plus offset_, or, once Set is called, injectedSeconds_
 * moved on by Tick. Advance changes whichever value is in use, and results are clamped to the
 * years that can be written.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/log.h"

namespace eng {

namespace {
// Days from civil date, proleptic Gregorian (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
  // Counts years from March so that a leap day comes last. 1970-01-01 becomes day 306 of the year
  // begun in March 1969, and 584388 + 135080 - 719468 gives 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts months from March as 0, so 10 and 11 are January and February, which belong to the
  // next civil year.
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}
}  // namespace

std::string LocalDateTime::ToString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                second);
  return buf;
}

bool LocalDateTime::Parse(const std::string& text, LocalDateTime& out) {
  LocalDateTime t;
  // %n marks where the numbers ended, so trailing text makes it invalid.
  const int length = static_cast<int>(text.size());
  // Stays -1 when the scan stops before %n, so incomplete text cannot match the length.
  int used = -1;
  int n = std::sscanf(text.c_str(), "%d-%d-%d%*[ T]%d:%d:%d%n", &t.year, &t.month, &t.day, &t.hour,
                      &t.minute, &t.second, &used);
  if (n != 6 || used != length) {
    // Clears what the failed scan left behind: "2024-05-06 10" would have set the hour to 10. A
    // plain date means midnight.
    t = LocalDateTime();
    used = -1;
    n = std::sscanf(text.c_str(), "%d-%d-%d%n", &t.year, &t.month, &t.day, &used);
    if (n != 3 || used != length) return false;
  }
  if (t.year < kMinYear || t.year > kMaxYear || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > 31 || t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 ||
      t.second > 59)
    return false;
  // Reject dates like 02-31 by a round trip.
  LocalDateTime back = FromSeconds(t.ToSeconds());
  // 2023-02-31, for example, comes back as 03-03.
  if (back.day != t.day || back.month != t.month) return false;
  out = t;
  return true;
}

int64_t LocalDateTime::ToSeconds() const {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
         hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::FromSeconds(int64_t s) {
  // Rounds down for negative s: -1 gives day -1 and rem 86399, which is 1969-12-31 23:59:59.
  int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  int64_t rem = s - days * 86400;
  LocalDateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rem / 3600);
  t.minute = static_cast<int>(rem % 3600 / 60);
  t.second = static_cast<int>(rem % 60);
  return t;
}

int LocalDateTime::DayOfWeek() const {
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // days % 7 lies in -6..6, so adding 11 keeps it positive: day 0 gives 4, day -1 gives 3.
  return static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
}

int64_t WallClock::SystemSeconds() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The UTC offset turns the epoch count into seconds of the naive local calendar, the scale
  // ToSeconds uses.
  return static_cast<int64_t>(now) + local.tm_gmtoff;
}

int64_t WallClock::NowSeconds() const {
  const double s = injected_ ? injectedSeconds_ : static_cast<double>(SystemSeconds()) + offset_;
  // Both are kept in range; the clamp also covers a system clock at the edge.
  return static_cast<int64_t>(std::floor(std::clamp(s, double(kMinSeconds), double(kMaxSeconds))));
}

void WallClock::Set(const LocalDateTime& t) {
  injected_ = true;
  const int64_t s = t.ToSeconds();
  injectedSeconds_ = static_cast<double>(std::clamp(s, kMinSeconds, kMaxSeconds));
  if (s != static_cast<int64_t>(injectedSeconds_))
    LogWarning("clock", "{} lies outside the years {}..{}; set to {}", t.ToString(),
               LocalDateTime::kMinYear, LocalDateTime::kMaxYear, Now().ToString());
}

void WallClock::Advance(double seconds) {
  if (!std::isfinite(seconds)) {
    LogWarning("clock", "advance by {} s refused; the clock stays at {}", seconds,
               Now().ToString());
    return;
  }
  const double base = injected_ ? 0 : static_cast<double>(SystemSeconds());
  double& held = injected_ ? injectedSeconds_ : offset_;
  const double wanted = base + held + seconds;
  const double kept = std::clamp(wanted, double(kMinSeconds), double(kMaxSeconds));
  // Only the part within range is kept, so a later step back takes effect from the edge at once.
  held = kept - base;
  if (kept != wanted)
    LogWarning("clock", "advance by {} s leaves the years {}..{}; the clock stops at {}", seconds,
               LocalDateTime::kMinYear, LocalDateTime::kMaxYear, Now().ToString());
}

void WallClock::Tick(double realSeconds) {
  // The system clock moves by itself, so only a set clock is driven by the frames.
  if (injected_ && std::isfinite(realSeconds))
    injectedSeconds_ =
        std::clamp(injectedSeconds_ + realSeconds, double(kMinSeconds), double(kMaxSeconds));
}

std::string FileTimestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace eng
