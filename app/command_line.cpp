// Command-line parsing: one table of flags, each with its value parser.
#include "app/command_line.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>

#include "app/start_scene.h"
#include "platform/cloud_endpoint.h"
#include "platform/desktop/ad_stand_in_config.h"

namespace app {

namespace {

// Whole-string numbers only: "12x" or "" are errors.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // from_chars stops at the first character it cannot use: for "12x" it reads 12 and ptr points at
  // the x, not at end. In that case out has already been set although the result is false, so
  // callers parse into a local. Overflow comes back as an error code, and a minus sign is accepted
  // for signed types only.
  return ec == std::errc() && ptr == end;
}

bool ParseFinite(std::string_view text, double& out) {
  // from_chars also reads "inf" and "nan" as doubles; neither may get through, since a NaN would
  // slip past range checks such as s < 0.
  return ParseNumber(text, out) && std::isfinite(out);
}

bool ParseSize(std::string_view text, Size& out) {
  // Splits at the first x of either case. For "540x1170" x is 3, so the width is "540" and the
  // height "1170". A second x stays in the height part and makes ParseNumber fail.
  auto x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  Size s;
  if (!ParseNumber(text.substr(0, x), s.width) || !ParseNumber(text.substr(x + 1), s.height))
    return false;
  // Both sides must be from 1 to 16384. The result is copied to out only after this check, so a
  // bad size leaves the caller's default as it was.
  if (s.width <= 0 || s.height <= 0 || s.width > 16384 || s.height > 16384) return false;
  out = s;
  return true;
}

bool ParseRect(std::string_view text, eng::Rect& out) {
  double v[4];
  // The first three numbers each end at a comma and the fourth takes all the remaining text. With
  // "0,0,10,20,5" the fourth part is "20,5", which ParseFinite rejects, so extra numbers are an
  // error.
  for (int i = 0; i < 4; ++i) {
    auto comma = text.find(',');
    std::string_view part = i < 3 ? text.substr(0, comma) : text;
    if ((i < 3 && comma == std::string_view::npos) || !ParseFinite(part, v[i])) return false;
    // A missing comma has already returned above, so comma + 1 cannot wrap around from npos.
    if (i < 3) text.remove_prefix(comma + 1);
  }
  // The origin may be 0 but the width and height may not, so an accepted rectangle has an area.
  if (v[0] < 0 || v[1] < 0 || v[2] <= 0 || v[3] <= 0) return false;
  out = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
         static_cast<float>(v[3])};
  return true;
}

// "warning", "ads=debug", "info,battle=warning,ads=debug": a plain level is
// the general one; NAME=LEVEL sets one channel. Nothing is kept on an error.
std::string ParseLogLevels(std::string_view text, Options& o) {
  // Gathered in locals and copied to the options after the last item. For
  // "info,battle=warning,ads=debug" general ends as info, and channels holds battle with warning
  // and ads with debug.
  std::optional<eng::LogLevel> general;
  std::vector<std::pair<std::string, eng::LogLevel>> channels;
  while (true) {
    const size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    const size_t eq = item.find('=');
    eng::LogLevel level;
    // The level is checked before the channel name, so an item wrong in both gets the message
    // about the level. The first '=' splits the item; a second one becomes part of the level text.
    if (!eng::Log::ParseLevel(eq == std::string_view::npos ? item : item.substr(eq + 1), level))
      return fmt::format("'{}': a level is debug, info, warning or error", item);
    if (eq == std::string_view::npos) {
      if (general) return fmt::format("'{}': the general level is given twice", item);
      general = level;
    } else {
      const std::string_view name = item.substr(0, eq);
      if (!eng::LogChannel::IsValidName(name))
        return fmt::format("'{}': a channel is a lower-case word (a-z, 0-9, '-', '_')", item);
      // A channel named twice is not an error here: both pairs are kept in the order given.
      channels.emplace_back(name, level);
    }
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  // A list with channels only leaves the general level alone, while the channel list below is
  // replaced each time. So "--log-level info" followed by "--log-level ads=debug" keeps info and
  // sets ads.
  if (general) {
    o.logLevel = *general;
    o.logLevelGiven = true;
  }
  o.logChannelLevels = std::move(channels);
  return std::string();
}

// One row of the flag table. ParseCommandLine uses it to match and apply an argument and HelpText
// to print it, so a new flag needs just a new row unless it depends on other flags.
struct Flag {
  const char* name;
  // The text is also the placeholder shown in the help and in the "missing value" error.
  const char* value;  // nullptr: a switch without a value
  std::string help;
  // Returns an error reason, empty when the value is good.
  std::function<std::string(std::string_view, Options&)> apply;
  bool valueOptional = false;  // the value may be left out (apply gets "")
};

// The table is built on the first call and lives until the program ends, so pointers to its rows
// and names stay valid. Row order is the order of the help text.
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      {"--help", nullptr, "print this help and exit",
       [](std::string_view, Options& o) {
         // Only a mark: parsing goes on, so a bad flag after --help is still reported as an error.
         o.help = true;
         return std::string();
       }},
      {"--headless", nullptr, "no window, GPU or audio device; fixed frame step (--dt)",
       [](std::string_view, Options& o) {
         o.headless = true;
         return std::string();
       }},
      {"--frames", "N", "stop after N frames (N >= 0)",
       [](std::string_view v, Options& o) {
         int64_t n;
         if (!ParseNumber(v, n) || n < 0) return std::string("expects a whole number >= 0");
         o.frames = n;
         return std::string();
       }},
      {"--seconds", "S", "stop after S seconds of frame time (S >= 0)",
       [](std::string_view v, Options& o) {
         double s;
         if (!ParseFinite(v, s) || s < 0) return std::string("expects a number of seconds >= 0");
         o.seconds = s;
         return std::string();
       }},
      {"--dt", "SECONDS",
       "frame step, 0.000001 to 1 (default 1/60); windowed, only when given: pictures "
       "that do not depend on the machine's speed",
       [](std::string_view v, Options& o) {
         // Frame times are floats: the step must stay a usable float, and a
         // frame longer than a second is no frame.
         double s;
         if (!ParseFinite(v, s) || s < kMinFrameStep || s > kMaxFrameStep)
           return std::string("expects a number of seconds from 0.000001 to 1");
         o.dt = s;
         // Kept apart from dt because a given step may equal the default, and a windowed run uses
         // the step only when it was given.
         o.dtGiven = true;
         return std::string();
       }},
      {"--script", "FILE", "run a scenario script (JSON)",
       [](std::string_view v, Options& o) {
         o.script = v;
         return std::string();
       }},
      {"--dump-state", "FILE", "append state dumps (JSON Lines) at dump steps and at exit",
       [](std::string_view v, Options& o) {
         o.dumpState = v;
         return std::string();
       }},
      {"--data-dir", "DIR", "user data directory (default $XDG_DATA_HOME/fuse-clash)",
       [](std::string_view v, Options& o) {
         o.dataDir = v;
         return std::string();
       }},
      {"--seed", "N", "seed of every random choice (default: random, logged)",
       [](std::string_view v, Options& o) {
         uint64_t n;
         // n is unsigned, so a negative seed fails in ParseNumber and needs no range check here.
         if (!ParseNumber(v, n)) return std::string("expects a whole number >= 0");
         o.seed = n;
         return std::string();
       }},
      {"--scene", "NAME", fmt::format("start in the named scene (default {})", kDefaultScene),
       [](std::string_view v, Options& o) {
         o.scene = v;
         return std::string();
       }},
      {"--window", "[WxH]",
       "window size in pixels (default 540x1170); with --bot, play in a window",
       [](std::string_view v, Options& o) {
         // Set even when the size is left out: "--bot --window" then plays in a window of the
         // default size. ParseCommandLine reads this mark after its loop.
         o.windowGiven = true;
         if (!v.empty() && !ParseSize(v, o.window))
           return std::string("expects WIDTHxHEIGHT, e.g. 540x1170");
         return std::string();
       },
       true},
      {"--screen", "WxH",
       "screen size in pixels: headless, the simulated screen; windowed, the "
       "window's size (wins over --window)",
       [](std::string_view v, Options& o) {
         Size s;
         if (!ParseSize(v, s)) return std::string("expects WIDTHxHEIGHT, e.g. 1080x2340");
         o.screen = s;
         return std::string();
       }},
      {"--dpi", "N", "simulated screen dpi (0: a screen that reports none)",
       [](std::string_view v, Options& o) {
         double d;
         if (!ParseFinite(v, d) || d < 0) return std::string("expects a number >= 0");
         o.dpi = static_cast<float>(d);
         return std::string();
       }},
      {"--safe-area", "x,y,w,h", "simulated safe area in pixels, origin bottom-left",
       [](std::string_view v, Options& o) {
         eng::Rect r;
         if (!ParseRect(v, r)) return std::string("expects x,y,w,h with x,y >= 0 and w,h > 0");
         o.safeArea = r;
         return std::string();
       }},
      {"--remote-config", "URL",
       "remote settings endpoint (https://..., or http:// on this machine; default none)",
       [](std::string_view v, Options& o) {
         std::string why;
         // Called for its verdict alone; the options keep the text as typed. The reason it gives
         // becomes the flag's error.
         if (!platform::ParseEndpoint(std::string(v), why)) return why;
         o.remoteConfig = v;
         return std::string();
       }},
      {"--ads", "JSON", "what the stand-in ad networks do: fill, load_seconds, viewer, revenue",
       [](std::string_view v, Options& o) {
         // A throwaway config that the JSON is applied to, so mistakes surface while parsing. The
         // options store the raw text, not this result.
         platform::AdStandInConfig check;
         std::string error;
         if (!platform::ApplyAdStandInText(std::string(v), check, error)) return error;
         o.ads = v;
         return std::string();
       }},
      {"--uncapped", nullptr, "windowed: no 60 fps cap and no vsync (for measuring)",
       [](std::string_view, Options& o) {
         o.uncapped = true;
         return std::string();
       }},
      {"--msaa", "auto|0|2|4|8",
       "windowed: multisampled edges; auto is none on software GL, 4 on a GPU",
       [](std::string_view v, Options& o) {
         if (v == "auto") {
           // -1 stands for auto. It cannot be typed as a number, because the list below accepts
           // only 0, 2, 4 and 8.
           o.msaa = -1;
           return std::string();
         }
         int64_t n;
         if (!ParseNumber(v, n) || (n != 0 && n != 2 && n != 4 && n != 8))
           return std::string("expects auto, 0, 2, 4 or 8");
         o.msaa = int(n);
         return std::string();
       }},
      {"--frame-stats", "FILE",
       "write each frame's time, draw calls, blits and heap allocations and the time of the first "
       "frame (JSON) at exit",
       [](std::string_view v, Options& o) {
         o.frameStats = v;
         return std::string();
       }},
      {"--log-level", "LEVELS",
       "least level on stderr: debug|info|warning|error and/or CHANNEL=LEVEL, e.g. "
       "warning,ads=debug",
       [](std::string_view v, Options& o) { return ParseLogLevels(v, o); }},
      {"--bot", nullptr, "the bot player plays the game (headless unless --window; strategy below)",
       [](std::string_view, Options& o) {
         // Does not touch headless here, since a --window may still follow; that is decided once
         // all arguments are read.
         o.bot = true;
         return std::string();
       }},
      {"--levels", "N", "with --bot: stop after winning N levels (default 60)",
       [](std::string_view v, Options& o) {
         int n;
         // The same upper limit as kMostLevels of the "bot" script step; change both together.
         if (!ParseNumber(v, n) || n < 1 || n > 100000)
           return std::string("expects a whole number from 1 to 100000");
         o.botLevels = n;
         return std::string();
       }},
      {"--report", "DIR", "with --bot: write the balance report DIR/levels.csv and DIR/fights.csv",
       [](std::string_view v, Options& o) {
         o.botReport = v;
         return std::string();
       }},
      {"--bot-ads", nullptr, "with --bot: claim with an ad whenever one is ready",
       [](std::string_view, Options& o) {
         o.botAds = true;
         return std::string();
       }},
      {"--list-notifications", nullptr,
       "print the reminder notifications scheduled in the data dir and exit",
       [](std::string_view, Options& o) {
         o.listNotifications = true;
         return std::string();
       }},
      {"--record", "FILE", "write a replay of this run (JSON Lines, flushed every frame)",
       [](std::string_view v, Options& o) {
         o.record = v;
         return std::string();
       }},
      {"--replay", "FILE", "play a replay or report file back in a fresh data dir",
       [](std::string_view v, Options& o) {
         o.replay = v;
         return std::string();
       }},
      {"--until-frame", "N", "with --replay: stop after N frames",
       [](std::string_view v, Options& o) {
         int64_t n;
         if (!ParseNumber(v, n) || n < 0) return std::string("expects a whole number >= 0");
         o.untilFrame = n;
         return std::string();
       }},
      {"--replay-any-version", nullptr, "with --replay: play a file of another build, warning",
       [](std::string_view, Options& o) {
         o.replayAnyVersion = true;
         return std::string();
       }},
      {"--permissions", "granted|denied", "the desktop answer to runtime permissions (granted)",
       [](std::string_view v, Options& o) {
         if (v != "granted" && v != "denied") return std::string("expects granted or denied");
         o.permissionsGranted = v == "granted";
         return std::string();
       }},
  };
  return flags;
}

}  // namespace

// Reads the arguments from left to right and applies each flag to r.options at once, so a repeated
// flag overwrites its earlier value. It stops at the first error, when the options already hold
// the flags before it; they are complete only if r.error is empty.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  // Checked after the loop, so "--levels 5 --bot" is as good as the reverse order. When several
  // such flags are given, the last one is named in the error.
  std::string_view botOnly;  // a flag that needs --bot
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "-h") arg = "--help";
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    // Only the first '=' separates name and value: "--log-level=ads=debug" gives the name
    // "--log-level" and the value "ads=debug". The single-dash form is not split.
    if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    const Flag* flag = nullptr;
    // Names must match exactly; a shortened flag such as "--head" is unknown.
    for (const Flag& f : Flags())
      if (name == f.name) flag = &f;
    if (!flag) {
      // Prints the name without its inline value for a flag, but the whole text for a stray
      // argument.
      r.error = arg.starts_with("-") ? fmt::format("unknown flag '{}' (try --help)", name)
                                     : fmt::format("unexpected argument '{}' (try --help)", arg);
      return r;
    }
    std::string_view value;
    // True when nothing follows or the next argument starts with a dash, as in "--window --bot".
    // It matters only for flags whose value is optional.
    const bool valueLeftOut =
        !inlineValue && (i + 1 >= args.size() || std::string_view(args[i + 1]).starts_with("-"));
    if (flag->value && flag->valueOptional && valueLeftOut) {
      // an optional value left out: apply gets ""
    } else if (flag->value) {
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < args.size()) {
        // Steps past the value so that the loop does not read it as a flag. A leading dash is no
        // obstacle here: "--frames -5" passes "-5" to the parser, which answers with its own range
        // error.
        value = args[++i];
      } else {
        r.error = fmt::format("{}: missing value {}", flag->name, flag->value);
        return r;
      }
      // Catches "--script=" and an empty argument. It holds for optional values too: "--window="
      // is an error, while a bare "--window" is accepted.
      if (value.empty()) {
        r.error = fmt::format("{}: missing value {}", flag->name, flag->value);
        return r;
      }
    } else if (inlineValue) {
      r.error = fmt::format("{}: takes no value", flag->name);
      return r;
    }
    // Switches come through here as well, with an empty value. For "--dt 2" the line reads "--dt:
    // expects a number of seconds from 0.000001 to 1, got '2'".
    if (std::string reason = flag->apply(value, r.options); !reason.empty()) {
      // The endpoint may carry a password or a token: the line shows it masked.
      const std::string shown = flag->name == std::string_view("--remote-config")
                                    ? platform::MaskedUrl(std::string(value))
                                    : std::string(value);
      r.error = fmt::format("{}: {}, got '{}'", flag->name, reason, shown);
      return r;
    }
    // The string_view makes this compare text; two plain const char* would compare addresses. A
    // new flag that makes sense only with --bot belongs in this condition.
    if (flag->name == std::string_view("--levels") || flag->name == std::string_view("--report") ||
        flag->name == std::string_view("--bot-ads"))
      botOnly = flag->name;
  }
  Options& o = r.options;
  // Rules between flags are checked here because they hold in any order of arguments.
  if (!o.bot && !botOnly.empty()) {
    r.error = fmt::format("{} needs --bot", botOnly);
  } else if (o.bot && !o.script.empty()) {
    r.error = "--bot plays by itself; it takes no --script";
  } else if (o.bot && !o.windowGiven) {
    // Only --window keeps the bot in a window; --screen does not count and sets the simulated
    // screen size. Nothing clears headless, so "--bot --window --headless" stays headless.
    o.headless = true;
  }
  return r;
}

Size WindowSize(const Options& o) {
  // An explicit --screen wins over --window, whichever came first on the command line.
  return o.screen ? *o.screen : o.window;
}

std::string HelpText() {
  std::string out =
      "Usage: fuseclash [flags]\n"
      "Fuse & Clash: merge units on a grid, then watch them fight.\n\n"
      "Flags:\n";
  for (const Flag& f : Flags()) {
    // The left column is padded to 22 characters and never cut: "--permissions granted|denied" has
    // 28 and simply pushes its help text to the right.
    std::string left = f.value ? fmt::format("{} {}", f.name, f.value) : f.name;
    out += fmt::format("  {:<22} {}\n", left, f.help);
  }
  // This part is fixed text, not drawn from the table, so a change to the stop rules, the exit
  // codes or the bot's strategy must be repeated here by hand.
  out +=
      "\nWith --headless and no --frames, --seconds or --script the game runs until it quits.\n"
      "A run stops at the first of: --frames, --seconds, the end of the script, a quit.\n"
      "Script coordinates are screen pixels with the origin at the TOP-left, as in a\n"
      "screenshot. See README.md for the script and dump formats.\n"
      "Log lines read \"[level] channel: text\"; --log-level names a channel as shown there.\n"
      "Exit codes: 0 done, 1 window could not open, 2 bad flag or script, 3 a script step "
      "failed.\n"
      "\nThe bot (--bot) plays through the same taps and drags as a finger, one action at\n"
      "a time once the screen is still: it answers the data prompt with yes, claims the\n"
      "daily gift, closes other popups, follows the tutorial's hand, claims on the result\n"
      "screen (with an ad only with --bot-ads and an ad ready; a loss retries the level).\n"
      "While preparing it merges an equal pair (lowest level first), else buys the cheaper\n"
      "affordable unit while a slot is free, else moves dinosaurs forward and warriors back,\n"
      "else presses Fight. One line per level won goes to stdout; stderr shows warnings\n"
      "and errors unless --log-level says otherwise. The same --seed plays the same game.\n"
      "  fuseclash --bot --levels 60 --seed 1 --report out   # then tools/plot_balance.py out\n";
  return out;
}

}  // namespace app
