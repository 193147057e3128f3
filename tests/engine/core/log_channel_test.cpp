// Log channels: every line shows its channel in one format, captured lines and
// the error hook keep it, and stderr's least level can differ per channel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

using eng::Log;
using eng::LogLevel;

// Log settings are static and shared by the whole process, so TearDown puts levels, hook and
// capture back after each test. Shown writes a fixed set of six lines and returns what reached
// stderr, which lets a table of settings be compared as plain text. Capture and the error hook are
// separate routes that the stderr levels do not filter. The remaining tests cover which channel
// names are valid and how level names are parsed.
class LogChannelTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Log::ClearChannelLevels();
    Log::SetMinLevel(LogLevel::Info);
    // The hook set in a test below refers to a local vector of that test, so it must not stay
    // installed for later log lines.
    Log::SetErrorHook(nullptr);
    Log::SetCapture(false);
  }
  // What stderr shows of one line of each level on each of the channels.
  static std::string Shown() {
    // Quiet has to be off, or the lines would not reach the stderr being captured.
    Log::SetQuiet(false);
    testing::internal::CaptureStderr();
    eng::LogDebug("ads", "d");
    eng::LogWarning("ads", "w");
    eng::LogDebug("battle", "d");
    eng::LogWarning("battle", "w");
    eng::LogError("battle", "e");
    eng::LogInfo("prefs", "i");
    return testing::internal::GetCapturedStderr();
  }
};

TEST_F(LogChannelTest, StderrShowsEachChannelFromItsOwnLeastLevel) {
  struct Case {
    LogLevel general;
    std::vector<std::pair<const char*, LogLevel>> channels;
    const char* shown;
  };
  // A channel's own level works both ways. In the second row ads goes below the general level and
  // shows its debug line, battle goes above it and loses its warning, and prefs, with no level of
  // its own, follows the general one and shows nothing.
  const Case cases[] = {
      {LogLevel::Info,
       {},
       "[warning] ads: w\n[warning] battle: w\n[error] battle: e\n[info] prefs: i\n"},
      {LogLevel::Warning,
       {{"ads", LogLevel::Debug}, {"battle", LogLevel::Error}},
       "[debug] ads: d\n[warning] ads: w\n[error] battle: e\n"},
      // A later setting of the same channel replaces the earlier one.
      {LogLevel::Error,
       {{"battle", LogLevel::Debug}, {"battle", LogLevel::Warning}},
       "[warning] battle: w\n[error] battle: e\n"},
      // A channel no line uses changes nothing.
      {LogLevel::Debug,
       {{"nothing", LogLevel::Error}},
       "[debug] ads: d\n[warning] ads: w\n[debug] battle: d\n[warning] battle: w\n[error] battle: "
       "e\n[info] prefs: i\n"},
  };
  for (const Case& c : cases) {
    // Without this, channel levels from one row would still apply in the next.
    Log::ClearChannelLevels();
    Log::SetMinLevel(c.general);
    for (const auto& [name, level] : c.channels) Log::SetChannelLevel(name, level);
    EXPECT_EQ(Shown(), c.shown) << Log::LevelName(c.general);
  }
  Log::ClearChannelLevels();
  Log::SetMinLevel(LogLevel::Error);
  EXPECT_EQ(Shown(), "[error] battle: e\n") << "cleared channels follow the general level";
}

TEST_F(LogChannelTest, CaptureAndErrorHookKeepTheChannel) {
  Log::SetQuiet(true);
  Log::SetCapture(true);
  // Throws away anything captured earlier, so that exactly the two lines below are counted.
  Log::TakeCaptured();
  Log::SetMinLevel(LogLevel::Error);  // stderr only: capture takes every line
  std::vector<std::string> errors;
  Log::SetErrorHook([&](eng::LogChannel channel, std::string_view text) {
    // The text arrives as a view, so it is copied into a string that can outlive the call.
    errors.push_back(std::string(channel.name()) + "|" + std::string(text));
  });
  eng::LogDebug("ads", "[IronSource] OnRewardedAdOpenEvent");
  eng::LogError("battle", "Error");
  const auto lines = Log::TakeCaptured();
  // TearDown does not touch quiet, and a failed ASSERT leaves the test at once, so it is switched
  // off before the first one.
  Log::SetQuiet(false);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].level, LogLevel::Debug);
  EXPECT_EQ(lines[0].channel.name(), "ads");
  EXPECT_EQ(lines[0].text, "[IronSource] OnRewardedAdOpenEvent");
  EXPECT_EQ(lines[1].channel, eng::LogChannel("battle"));
  // Only the error reaches the hook; the debug line was captured but not passed to it.
  EXPECT_EQ(errors, std::vector<std::string>{"battle|Error"});
}

TEST(LogChannelName, OnlyLowerCaseWords) {
  struct Case {
    const char* name;
    bool valid;
  };
  // The last name has 25 letters, so 24 is the longest allowed. Colon, equals sign, comma, space
  // and line break are all refused, which keeps the "channel: text" form unambiguous.
  const Case cases[] = {
      {"ads", true},
      {"remote-config", true},
      {"level_2", true},
      {"", false},
      {"Ads", false},
      {"two words", false},
      {"ads:", false},
      {"ads=debug", false},
      {"a,b", false},
      {"daily-gift\n", false},
      {"abcdefghijklmnopqrstuvwxy", false},  // one over the limit
  };
  for (const Case& c : cases) EXPECT_EQ(eng::LogChannel::IsValidName(c.name), c.valid) << c.name;
  // Being a static_assert, this also requires that a channel can be built from a literal at
  // compile time.
  static_assert(eng::LogChannel("prefs").name() == "prefs");
}

TEST(LogLevelName, ParsesTheFourNamesOnly) {
  for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
    LogLevel got = LogLevel::Error;
    EXPECT_TRUE(Log::ParseLevel(Log::LevelName(l), got));
    EXPECT_EQ(got, l);
  }
  // A failed parse must leave the output as it was. The bad names show that matching is exact: no
  // capitals, short forms or trailing spaces.
  LogLevel untouched = LogLevel::Info;
  for (const char* bad : {"", "Debug", "warn", "errors", "info "})
    EXPECT_FALSE(Log::ParseLevel(bad, untouched)) << bad;
  EXPECT_EQ(untouched, LogLevel::Info);
}

}  // namespace
