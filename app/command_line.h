// Command line of the fuseclash executable: the options and their parser.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/log.h"

namespace app {

struct Size {
  int width = 0, height = 0;
};

// Bounds of --dt, in seconds.
constexpr double kMinFrameStep = 1e-6, kMaxFrameStep = 1;

struct Options {
  bool help = false;
  bool headless = false;
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  double dt = 1.0 / 60.0;
  bool dtGiven = false;  // windowed runs step by dt only when it was given
  std::string script;
  std::string dumpState;
  std::string dataDir;  // empty: the platform default
  std::optional<uint64_t> seed;
  std::string scene;  // empty: kDefaultScene
  Size window{540, 1170};
  std::optional<Size> screen;
  std::optional<float> dpi;
  std::optional<eng::Rect> safeArea;
  std::string remoteConfig;  // empty: the data directory's setting file, if any
  eng::LogLevel logLevel = eng::LogLevel::Info;
  // --log-level CHANNEL=LEVEL entries, over logLevel for their channel.
  std::vector<std::pair<std::string, eng::LogLevel>> logChannelLevels;
  bool listNotifications = false;
  // --bot: the bot player (headless unless --window is given).
  bool bot = false;
  int botLevels = 60;
  std::string botReport;  // --report DIR
  bool botAds = false;
  bool windowGiven = false;
  bool logLevelGiven = false;
  bool permissionsGranted = true;
  // What the stand-in ad networks do (JSON, checked when parsed); empty: defaults.
  std::string ads;
  bool uncapped = false;   // windowed: no frame cap, no vsync
  int msaa = -1;           // windowed: samples, -1 chosen by the renderer
  std::string frameStats;  // --frame-stats file, empty: none
  std::string record;      // --record: replay file written as the run goes
  std::string replay;      // --replay: replay file to play back
  std::optional<int64_t> untilFrame;
  bool replayAnyVersion = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is good
  bool ok() const { return error.empty(); }
};

// main() calls this with its arguments (without the program name).
ParseResult ParseCommandLine(const std::vector<std::string>& args);

// Size of the window a windowed run opens: --screen when given (a window's
// screen is its drawable), else --window.
Size WindowSize(const Options& o);

// Text printed by --help.
std::string HelpText();

}  // namespace app
