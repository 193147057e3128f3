// Command-line parser: good flags set the options, bad ones name the flag.
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

// Runs argument lists through the parser and checks either the options it fills in or the error
// text it gives back. Parse takes the arguments without a program name, and a bad flag shows as a
// result whose ok() is false, so no test expects an exception. Larger tests are tables: a row
// holds the arguments and what must come out, and the row's text is printed when it fails. The
// tests share no state, so rows and tests can be added or moved freely. The help text is checked
// too, which ties its wording to the flags.
app::ParseResult Parse(std::vector<std::string> args) {
  return app::ParseCommandLine(args);
}

TEST(CommandLine, DefaultsWithoutFlags) {
  auto r = Parse({});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_FALSE(r.options.headless);
  EXPECT_DOUBLE_EQ(r.options.dt, 1.0 / 60.0);
  EXPECT_EQ(r.options.window.width, 540);
  EXPECT_EQ(r.options.window.height, 1170);
  // An option that was not given holds no value, which differs from a given 0.
  EXPECT_FALSE(r.options.frames);
  EXPECT_FALSE(r.options.seed);
  EXPECT_EQ(r.options.logLevel, eng::LogLevel::Info);
}

TEST(CommandLine, GoodFlags) {
  // Both spellings of a value are covered, "--seconds=2.5" in one argument and "--frames", "120"
  // in two, as is a size written with a capital X.
  auto r = Parse({"--headless",   "--frames", "120",         "--seconds=2.5",
                  "--dt",         "0.02",     "--script",    "a.json",
                  "--dump-state", "d.jsonl",  "--data-dir",  "/tmp/x",
                  "--seed",       "42",       "--scene",     "Demo",
                  "--window",     "400x800",  "--screen",    "1080X2340",
                  "--dpi",        "440",      "--safe-area", "0,100,1080,2140",
                  "--log-level",  "warning"});
  ASSERT_TRUE(r.ok()) << r.error;
  const auto& o = r.options;
  EXPECT_TRUE(o.headless);
  // Reading through the optional is valid here because the flag was given and the parse was
  // asserted above.
  EXPECT_EQ(*o.frames, 120);
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
  EXPECT_DOUBLE_EQ(o.dt, 0.02);
  EXPECT_EQ(o.script, "a.json");
  EXPECT_EQ(o.dumpState, "d.jsonl");
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_EQ(o.scene, "Demo");
  EXPECT_EQ(o.window.width, 400);
  EXPECT_EQ(o.window.height, 800);
  EXPECT_EQ(o.screen->width, 1080);
  EXPECT_EQ(o.screen->height, 2340);
  EXPECT_FLOAT_EQ(*o.dpi, 440);
  // The four numbers are x, y, width and height, so "0,100,1080,2140" gives y 100 and height 2140.
  EXPECT_FLOAT_EQ(o.safeArea->y, 100);
  EXPECT_FLOAT_EQ(o.safeArea->height, 2140);
  EXPECT_EQ(o.logLevel, eng::LogLevel::Warning);
  // A screen that reports no dpi, as some phones do.
  auto zero = Parse({"--dpi", "0"});
  ASSERT_TRUE(zero.ok()) << zero.error;
  EXPECT_FLOAT_EQ(*zero.options.dpi, 0);
}

// A window's screen is its drawable, so --screen sizes the window of a
// windowed run and wins over --window.
TEST(CommandLine, ScreenSizesTheWindow) {
  struct Case {
    std::vector<std::string> args;
    int w, h;
  };
  // The last two rows give the same flags in opposite order and expect the same size: --screen
  // wins by rule, not because the later flag replaces the earlier.
  const Case cases[] = {
      {{}, 540, 1170},
      {{"--window", "400x800"}, 400, 800},
      {{"--screen", "900x1170"}, 900, 1170},
      {{"--window", "400x800", "--screen", "900x1170"}, 900, 1170},
      {{"--screen", "900x1170", "--window", "400x800"}, 900, 1170},
  };
  for (const Case& c : cases) {
    auto r = Parse(c.args);
    ASSERT_TRUE(r.ok()) << r.error;
    // The size comes from WindowSize rather than from options.window, because the rule needs both
    // flags.
    app::Size s = app::WindowSize(r.options);
    EXPECT_EQ(s.width, c.w) << testing::PrintToString(c.args);
    EXPECT_EQ(s.height, c.h) << testing::PrintToString(c.args);
  }
  EXPECT_NE(app::HelpText().find("windowed, the window's size"), std::string::npos);
}

// The measuring flags: multisampling by the renderer unless set.
TEST(CommandLine, MeasuringFlags) {
  struct Case {
    std::vector<std::string> args;
    int msaa;
    bool uncapped;
    const char* stats;
  };
  // No flag and "auto" both give -1, so the options cannot tell them apart, while 0 is a choice of
  // its own.
  const Case cases[] = {
      {{}, -1, false, ""},
      {{"--msaa", "auto"}, -1, false, ""},
      {{"--msaa", "0"}, 0, false, ""},
      {{"--msaa=4", "--uncapped"}, 4, true, ""},
      {{"--msaa", "8", "--frame-stats", "f.json"}, 8, false, "f.json"},
  };
  for (const Case& c : cases) {
    auto r = Parse(c.args);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.msaa, c.msaa) << testing::PrintToString(c.args);
    EXPECT_EQ(r.options.uncapped, c.uncapped) << testing::PrintToString(c.args);
    EXPECT_EQ(r.options.frameStats, c.stats) << testing::PrintToString(c.args);
  }
}

// --log-level takes the general level, levels of single channels, or both.
TEST(CommandLine, LogLevelsOfChannels) {
  using L = eng::LogLevel;
  using Channels = std::vector<std::pair<std::string, L>>;
  struct Case {
    const char* arg;
    L general;
    // Tells a default Info from one that was asked for: "ads=debug" leaves the general level at
    // Info with this false.
    bool generalGiven;
    Channels channels;
  };
  // The general level may stand before or after the channels, as the last two rows show, and the
  // channels are expected in the order given.
  const Case good[] = {
      {"debug", L::Debug, true, {}},
      {"ads=debug", L::Info, false, {{"ads", L::Debug}}},
      {"ads=debug,battle=warning", L::Info, false, {{"ads", L::Debug}, {"battle", L::Warning}}},
      {"error,remote-config=debug", L::Error, true, {{"remote-config", L::Debug}}},
      {"daily-gift=info,warning", L::Warning, true, {{"daily-gift", L::Info}}},
  };
  for (const Case& c : good) {
    auto r = Parse({"--log-level", c.arg});
    ASSERT_TRUE(r.ok()) << c.arg << ": " << r.error;
    EXPECT_EQ(r.options.logLevel, c.general) << c.arg;
    EXPECT_EQ(r.options.logLevelGiven, c.generalGiven) << c.arg;
    EXPECT_EQ(r.options.logChannelLevels, c.channels) << c.arg;
  }
  // Refused are empty items, including those made by a leading or trailing comma, a missing name
  // or level, unknown levels, a second general level, and names with capitals, spaces or colons.
  for (const char* bad : {"", "ads=", "=debug", "ads=loud", "Ads=debug", "ads debug", "debug,",
                          ",debug", "info,warning", "ads=debug=info", "a:b=debug"}) {
    auto r = Parse({"--log-level", bad});
    EXPECT_FALSE(r.ok()) << bad;
    EXPECT_NE(r.error.find("--log-level"), std::string::npos) << r.error;
    EXPECT_TRUE(r.options.logChannelLevels.empty()) << bad;
  }
}

TEST(CommandLine, HelpListsEveryFlag) {
  EXPECT_TRUE(Parse({"--help"}).options.help);
  EXPECT_TRUE(Parse({"-h"}).options.help);
  std::string help = app::HelpText();
  // This list is kept by hand, so a new flag must be added here to be covered; the bot's flags are
  // checked in BotFlags.
  for (const char* flag :
       {"--help", "--headless", "--frames", "--seconds", "--dt", "--script", "--dump-state",
        "--data-dir", "--seed", "--scene", "--window", "--screen", "--dpi", "--safe-area",
        "--log-level", "--uncapped", "--msaa", "--frame-stats"})
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
  EXPECT_NE(help.find("TOP-left"), std::string::npos);
}

TEST(CommandLine, BadFlagsNameTheFlag) {
  struct Case {
    std::vector<std::string> args;
    const char* flagInError;
  };
  // The limits follow from float: 1e39 is above its largest value, about 3.4e38, and 1e-50 is
  // below its smallest, about 1.4e-45, so it would round to 0. The size "0x100" must fail because
  // its width is 0, and must not be taken for a hexadecimal number.
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"stray"}, "stray"},
      {{"--frames"}, "--frames"},         // missing value
      {{"--frames", "-1"}, "--frames"},   // negative
      {{"--frames", "12x"}, "--frames"},  // trailing junk
      {{"--frames", "1.5"}, "--frames"},  // not whole
      {{"--frames="}, "--frames"},        // empty inline value
      {{"--seconds", "-0.5"}, "--seconds"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--dt", "0"}, "--dt"},
      {{"--dt", "inf"}, "--dt"},
      {{"--dt", "1e39"}, "--dt"},   // a double, but no float
      {{"--dt", "1e-50"}, "--dt"},  // a float 0
      {{"--dt", "2"}, "--dt"},      // longer than any frame
      {{"--seed", "-3"}, "--seed"},
      {{"--seed", "99999999999999999999999"}, "--seed"},  // overflow
      {{"--window", "540"}, "--window"},
      {{"--window", "0x100"}, "--window"},
      {{"--window", "540x"}, "--window"},
      {{"--screen", "axb"}, "--screen"},
      {{"--dpi", "-1"}, "--dpi"},
      {{"--safe-area", "0,0,100"}, "--safe-area"},
      {{"--safe-area", "0,0,100,0"}, "--safe-area"},
      {{"--safe-area", "0,0,100,200,5"}, "--safe-area"},
      {{"--log-level", "loud"}, "--log-level"},
      {{"--headless=yes"}, "--headless"},
      {{"--script"}, "--script"},
      {{"--msaa", "3"}, "--msaa"},
      {{"--msaa", "16"}, "--msaa"},
      {{"--msaa", "on"}, "--msaa"},
      {{"--uncapped=1"}, "--uncapped"},
      {{"--frame-stats"}, "--frame-stats"},
  };
  for (const Case& c : cases) {
    auto r = Parse(c.args);
    EXPECT_FALSE(r.ok()) << c.args[0];
    // Only the flag's name has to appear, so the rest of the message can be reworded without
    // touching the table.
    EXPECT_NE(r.error.find(c.flagInError), std::string::npos) << r.error;
  }
}

// The bot plays headless unless a window is asked for, with or without a size;
// its own flags need --bot, and it plays without a script.
TEST(CommandLine, BotFlags) {
  struct Case {
    std::vector<std::string> args;
    bool headless;
    int width;
  };
  // A bare --window must not swallow the argument after it, as in "--window", "--bot", and then
  // keeps the default width of 540. An explicit --headless beats --window in the last row.
  const Case good[] = {
      {{"--bot"}, true, 540},
      {{"--bot", "--window"}, false, 540},
      {{"--window", "--bot"}, false, 540},
      {{"--bot", "--window", "600x1200"}, false, 600},
      {{"--bot", "--window=600x1200", "--levels", "3"}, false, 600},
      {{"--bot", "--headless", "--window"}, true, 540},
  };
  for (const Case& c : good) {
    auto r = Parse(c.args);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.bot);
    EXPECT_EQ(r.options.headless, c.headless) << c.args.back();
    EXPECT_EQ(r.options.window.width, c.width) << c.args.back();
  }
  auto r = Parse({"--bot", "--levels", "10", "--report", "out", "--bot-ads"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.botLevels, 10);
  EXPECT_EQ(r.options.botReport, "out");
  EXPECT_TRUE(r.options.botAds);
  // Without --levels the bot gets 60 levels.
  EXPECT_EQ(Parse({"--bot"}).options.botLevels, 60);

  // The first three rows lack --bot and must say so in full. The others have it and fail for
  // another reason: a count of 0, a count that is no number, or a script beside the bot.
  const std::pair<std::vector<std::string>, const char*> bad[] = {
      {{"--levels", "5"}, "--levels needs --bot"}, {{"--report", "out"}, "--report needs --bot"},
      {{"--bot-ads"}, "--bot-ads needs --bot"},    {{"--bot", "--levels", "0"}, "--levels"},
      {{"--bot", "--levels", "ten"}, "--levels"},  {{"--bot", "--script", "a.json"}, "--script"},
  };
  for (const auto& [args, inError] : bad) {
    auto b = Parse(args);
    EXPECT_FALSE(b.ok()) << args[0];
    EXPECT_NE(b.error.find(inError), std::string::npos) << b.error;
  }
  const std::string help = app::HelpText();
  for (const char* text : {"--bot", "--levels", "--report", "--bot-ads", "merges an equal pair"})
    EXPECT_NE(help.find(text), std::string::npos) << text;
}

}  // namespace
