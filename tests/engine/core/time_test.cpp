// The injectable wall clock and local date-time text ("yyyy-MM-dd HH:mm:ss").
#include <gtest/gtest.h>

#include <limits>

#include "core_fixture.h"

namespace core_test {
namespace {

// Checks the engine's wall clock and the date-time conversions behind its text. The clock tests
// set or advance engine.wallClock(), step frames where time has to pass, and compare the result as
// text or as seconds. The text tests need no engine and go back and forth between fields, text and
// seconds, where 0 is 1970-01-01 00:00:00. At() supplies the dates: it copies the fields without
// checking them and defaults to midnight, so callers must pass real dates.
eng::LocalDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  eng::LocalDateTime t;
  t.year = y;
  t.month = mo;
  t.day = d;
  t.hour = h;
  t.minute = mi;
  t.second = s;
  return t;
}

using WallClockTest = EngineTest;

TEST_F(WallClockTest, SetClockRunsOnWithRealFrameTime) {
  engine.wallClock().Set(At(2026, 3, 1, 23, 59, 58));
  EXPECT_TRUE(engine.wallClock().injected());
  EXPECT_EQ(engine.wallClock().Now().ToString(), "2026-03-01 23:59:58");
  // Six frames of 0.25 s bring the clock to 23:59:59.5, and the text drops the half second.
  Frames(6, 0.25f);  // 1.5 s: whole seconds only
  EXPECT_EQ(engine.wallClock().Now().ToString(), "2026-03-01 23:59:59");
  engine.time().timeScale = 0;  // a paused game still lives in real time
  // The fraction was kept: another 0.5 s makes 2 s in all, which carries the clock over midnight.
  Frames(2, 0.25f);
  EXPECT_EQ(engine.wallClock().Now().ToString(), "2026-03-02 00:00:00");
  engine.wallClock().Advance(86400 * 6);
  EXPECT_EQ(engine.wallClock().Now().ToString(), "2026-03-08 00:00:00");
  EXPECT_EQ(engine.wallClock().Now().DayOfWeek(), 0);  // a Sunday
}

TEST_F(WallClockTest, SystemClockCanBeAdvanced) {
  // No Set call here, so the clock follows the system time, which may move between the two
  // readings. The upper bound leaves 2 s for that.
  const int64_t before = engine.wallClock().NowSeconds();
  engine.wallClock().Advance(3600);
  const int64_t after = engine.wallClock().NowSeconds();
  EXPECT_FALSE(engine.wallClock().injected());
  EXPECT_GE(after - before, 3600);
  EXPECT_LE(after - before, 3602);
}

TEST_F(WallClockTest, AdvancesStopAtTheEdgeOfTheWritableYears) {
  struct Case {
    double seconds;
    const char* after;  // "" = refused, the clock stays
  };
  // Finite jumps stop at the nearest edge, while infinity and NaN are refused. 9.3e18 is just
  // above the int64 maximum of about 9.22e18, so it cannot be converted to whole seconds before it
  // is limited.
  const Case cases[] = {
      {1e39, "9999-12-31 23:59:59"},
      {-1e39, "0001-01-01 00:00:00"},
      {9.3e18, "9999-12-31 23:59:59"},  // past int64 seconds
      {std::numeric_limits<double>::infinity(), ""},
      {std::numeric_limits<double>::quiet_NaN(), ""},
  };
  for (const Case& c : cases) {
    engine.wallClock().Set(At(2026, 3, 1, 12));
    // The log count runs on across the cases, so each one takes its own baseline and expects
    // exactly one more warning, for a clamp and a refusal alike.
    const int before = logs.Count(eng::LogLevel::Warning, "clock:");
    engine.wallClock().Advance(c.seconds);
    const std::string expected = *c.after ? c.after : "2026-03-01 12:00:00";
    EXPECT_EQ(engine.wallClock().Now().ToString(), expected) << c.seconds;
    EXPECT_EQ(logs.Count(eng::LogLevel::Warning, "clock:"), before + 1) << c.seconds;
    // Frames go on from the edge without passing it.
    Frames(3, 1.f);
    EXPECT_LE(engine.wallClock().NowSeconds(), eng::WallClock::kMaxSeconds);
  }
  EXPECT_EQ(At(1, 1, 1).ToSeconds(), eng::WallClock::kMinSeconds);
  EXPECT_EQ(At(9999, 12, 31, 23, 59, 59).ToSeconds(), eng::WallClock::kMaxSeconds);
}

TEST_F(WallClockTest, SystemClockAdvanceStopsAtTheEdgeToo) {
  engine.wallClock().Advance(1e39);
  EXPECT_EQ(engine.wallClock().NowSeconds(), eng::WallClock::kMaxSeconds);
  EXPECT_EQ(logs.Count(eng::LogLevel::Warning, "9999-12-31 23:59:59"), 1);
  // This jump counts from the clamped upper edge and still reaches the lower one.
  engine.wallClock().Advance(-1e39);
  EXPECT_EQ(engine.wallClock().NowSeconds(), eng::WallClock::kMinSeconds);
}

TEST(LocalDateTimeText, ParsesWhatItFormats) {
  // Leap days are covered for 2024 and for 2000, which is divisible by 400. 2100 is not a leap
  // year, so 28 February is its last day of that month.
  const eng::LocalDateTime cases[] = {
      At(2026, 1, 1), At(2024, 2, 29, 12, 30, 45), At(1999, 12, 31, 23, 59, 59), At(2000, 2, 29),
      At(1970, 1, 1), At(2100, 2, 28, 1, 2, 3)};
  for (const auto& t : cases) {
    eng::LocalDateTime back;
    ASSERT_TRUE(eng::LocalDateTime::Parse(t.ToString(), back)) << t.ToString();
    EXPECT_EQ(back.ToString(), t.ToString());
    EXPECT_EQ(eng::LocalDateTime::FromSeconds(t.ToSeconds()).ToString(), t.ToString());
  }
  eng::LocalDateTime t;
  // A date alone means midnight. The form below shows that T is accepted as a separator, though
  // ToString writes a space.
  ASSERT_TRUE(eng::LocalDateTime::Parse("2026-05-04", t));
  EXPECT_EQ(t.ToString(), "2026-05-04 00:00:00");
  ASSERT_TRUE(eng::LocalDateTime::Parse("2026-05-04T07:08:09", t));
  EXPECT_EQ(t.ToString(), "2026-05-04 07:08:09");
}

TEST(LocalDateTimeText, RejectsBadTextAndLeavesTheOutputAlone) {
  // 1900 is no leap year, being divisible by 100 but not by 400. The last entries fall outside
  // years 1 to 9999.
  const char* bad[] = {"",
                       "today",
                       "2026-02-31",
                       "2026-02-29",  // not a leap year
                       "1900-02-29",
                       "2026-04-31 10:00:00",
                       "2026-13-01",
                       "2026-00-10",
                       "2026-01-00",
                       "2026-01-01 24:00:00",
                       "2026-01-01 10:60:00",
                       "2026-01-01 10:00:60",
                       "2026-01-01 10:00",
                       "2026-01-01 10:00:00 junk",
                       "2026-01-01junk",
                       "2026/01/01",
                       "0000-01-01",
                       "10000-01-01",
                       "-2147483648-01-01"};
  for (const char* text : bad) {
    // The output starts with known values in all six fields, so a parser that stored some fields
    // before failing would be noticed.
    eng::LocalDateTime out = At(2001, 2, 3, 4, 5, 6);
    EXPECT_FALSE(eng::LocalDateTime::Parse(text, out)) << '"' << text << '"';
    EXPECT_EQ(out.ToString(), "2001-02-03 04:05:06") << '"' << text << '"';
  }
}

TEST(LocalDateTimeText, SecondsAroundTheEpochAndWeekdays) {
  EXPECT_EQ(At(1970, 1, 1).ToSeconds(), 0);
  // Negative seconds must round down to the previous day; division that truncates towards zero
  // would stay on 1 January.
  EXPECT_EQ(eng::LocalDateTime::FromSeconds(-1).ToString(), "1969-12-31 23:59:59");
  EXPECT_EQ(At(2026, 3, 1).ToSeconds() - At(2026, 2, 28).ToSeconds(), 86400);
  // Two days apart because 29 February 2024 lies between them.
  EXPECT_EQ(At(2024, 3, 1).ToSeconds() - At(2024, 2, 28).ToSeconds(), 2 * 86400);
  EXPECT_EQ(At(1970, 1, 1).DayOfWeek(), 4);
  EXPECT_EQ(At(2026, 1, 1).DayOfWeek(), 4);
  // With Sunday as 0, the epoch day is Thursday, 4. The day before has a negative day number and
  // must still give 3, not a negative remainder.
  EXPECT_EQ(At(1969, 12, 31).DayOfWeek(), 3);
  EXPECT_EQ(At(2024, 2, 29).DayOfWeek(), 4);
}

}  // namespace
}  // namespace core_test
