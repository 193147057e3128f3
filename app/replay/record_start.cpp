/*
 * Captures the state a session starts from and turns such a capture back into run options.
 * RecordHeader reads the options, the live engine and the preferences into one JSON header.
 * PrepareReplay loads a recorded file, checks its version, picks an empty data directory and
 * overwrites the options with the header's values. The recorded preferences and clock are not
 * applied here: they travel inside the returned ReplayPlayer, whose RestoreSnapshot has to run
 * once the preference store is installed and before the first scene.
 */
#include "app/replay/record_start.h"

#include <stdlib.h>

#include <filesystem>

#include "app/dump/settings_json.h"
#include "app/dump/state_dump.h"
#include "app/replay/session_record.h"
#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "platform/cloud_endpoint.h"

namespace app {

namespace {

// Every preference, a secret's value as a mark.
eng::Json PrefsSnapshot() {
  eng::Json out = eng::Json::array();
  // Each entry is a copy, so masking it leaves the stored preference unchanged.
  for (eng::PrefEntry e : eng::Prefs::Get().All()) {
    if (e.type == eng::PrefType::String) e.stringValue = RedactSecret(e.key, e.stringValue);
    eng::Json entry = PrefValueJson(e);
    entry["key"] = e.key;
    out.push_back(std::move(entry));
  }
  return out;
}

// A fresh data dir for the replay: --data-dir when it names a missing or
// empty directory, else a new one under the temp dir. Never one in use.
bool ReplayDataDir(Options& o, std::string& error) {
  namespace fs = std::filesystem;
  // With an error code these calls return false instead of throwing. A directory whose contents
  // cannot be read therefore counts as not empty and is refused.
  std::error_code ec;
  if (!o.dataDir.empty()) {
    if (fs::exists(o.dataDir, ec) &&
        (!fs::is_directory(o.dataDir, ec) || !fs::is_empty(o.dataDir, ec))) {
      error = fmt::format(
          "--replay: --data-dir '{}' is not empty; a replay starts from its own snapshot in an "
          "empty or new directory",
          o.dataDir);
      return false;
    }
    return true;
  }
  // mkdtemp replaces the six X characters in place, so the string must be writable and holds the
  // real directory name afterwards.
  std::string pattern = (fs::temp_directory_path(ec) / "fuseclash-replay-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    error = fmt::format("--replay: cannot make a data directory under '{}'", pattern);
    return false;
  }
  o.dataDir = pattern;
  return true;
}

}  // namespace

// Needs a running engine, because the clock is read from it.
eng::Json RecordHeader(const Options& o, const std::string& scene, uint64_t seed) {
  // Unset, the safe area is the whole screen and follows its resizes.
  eng::Json safeArea = nullptr;
  // Stored by position as x, y, width, height; PrepareReplay reads it back in the same order.
  if (o.safeArea) safeArea = {o.safeArea->x, o.safeArea->y, o.safeArea->width, o.safeArea->height};
  return {
      {"fuseclashReplay", kReplayFormat},
      {"version", eng::Application::version()},
      {"seed", seed},
      {"scene", scene},
      {"headless", o.headless},
      {"dt", o.dt},
      {"clock", eng::Engine::current().wallClock().NowSeconds()},
      {"clockText", eng::Engine::current().wallClock().Now().ToString()},
      {"screen", {eng::Application::screenWidth(), eng::Application::screenHeight()}},
      {"dpi", eng::Application::dpi()},
      {"safeArea", safeArea},
      {"ads", o.ads},
      {"permissionsGranted", o.permissionsGranted},
      // Masked: a replay needs only what the URL's check answers, which the
      // mask keeps.
      {"remoteConfigUrl", platform::MaskedUrl(platform::ConfiguredRemoteConfigUrl())},
      {"prefs", PrefsSnapshot()},
  };
}

// With preferences held in memory the result is empty instead of a path.
std::string ReportsDir(const std::string& prefsPath) {
  if (prefsPath == ":memory:") return {};
  return eng::Application::dataDir() + "/reports";
}

// Null means failure, with the reason in `error`. By then `o` may be partly overwritten, for
// example with a new data directory, so it must not be used for a run.
std::unique_ptr<ReplayPlayer> PrepareReplay(Options& o, std::string& error) {
  ReplayFile file;
  std::string why;
  if (!LoadReplay(o.replay, file, why)) {
    error = fmt::format("--replay: '{}': {}", o.replay, why);
    return nullptr;
  }
  const eng::Json& h = file.header;
  // A header without a version reads as "?", which is treated as a mismatch like any other
  // differing version.
  const std::string version = h.value("version", std::string("?"));
  if (version != eng::Application::version()) {
    if (!o.replayAnyVersion) {
      error = fmt::format(
          "--replay: '{}' was recorded by version {}, this is version {}; it may not replay "
          "the same (--replay-any-version plays it anyway)",
          o.replay, version, eng::Application::version());
      return nullptr;
    }
    eng::LogWarning("replay", "recorded by version {}, playing on version {}; it may differ",
                    version, eng::Application::version());
  }
  // Comes after the load and version checks, so a file refused there leaves no new directory
  // behind.
  if (!ReplayDataDir(o, error)) return nullptr;
  eng::LogInfo("replay", "{} frame(s) of '{}' in data dir {}", file.frames.size(), o.replay,
               o.dataDir);
  if (h.contains("report")) {
    eng::LogInfo("replay", "a report ({})", h["report"].value("reason", std::string("?")));
    // The first frame's "f" is its number in the session. If it is 1200, frames 0 to 1199 are not
    // in the file although the snapshot dates from before them, hence the warning. A missing "f"
    // counts as 0.
    const int64_t first = file.frames.empty() ? 0 : file.frames.front().value("f", int64_t(0));
    if (first != 0)
      eng::LogWarning("replay",
                      "the report starts at frame {} of its session, after the start snapshot; "
                      "the state may differ from what the player saw",
                      first);
  }
  const std::string url = h.value("remoteConfigUrl", std::string());
  if (!url.empty())
    eng::LogInfo("replay", "remote settings as the session got them from {}; no network",
                 platform::MaskedUrl(url));
  // at() throws on a missing key, which makes seed, scene, screen, dpi and safeArea mandatory,
  // while ads and permissionsGranted fall back to defaults. A value of the wrong type ends in the
  // same error.
  try {
    o.seed = h.at("seed").get<uint64_t>();
    o.scene = h.at("scene").get<std::string>();
    o.ads = h.value("ads", std::string());
    o.permissionsGranted = h.value("permissionsGranted", true);
    o.screen = Size{h.at("screen").at(0).get<int>(), h.at("screen").at(1).get<int>()};
    o.dpi = h.at("dpi").get<float>();
    const auto& safe = h.at("safeArea");
    // A null safe area leaves the option as it was.
    if (!safe.is_null())
      o.safeArea = eng::Rect{safe.at(0).get<float>(), safe.at(1).get<float>(),
                             safe.at(2).get<float>(), safe.at(3).get<float>()};
  } catch (const eng::Json::exception& e) {
    error = fmt::format("--replay: '{}': the header is incomplete ({})", o.replay, e.what());
    return nullptr;
  }
  // The same endpoint, so the readiness check answers the same; the replay's
  // client never fetches from it.
  o.remoteConfig = url;
  // `h` refers into `file`, so it must not be read after this move; `url` is its own string.
  return std::make_unique<ReplayPlayer>(std::move(file));
}

}  // namespace app
