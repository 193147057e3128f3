// The run: checks the inputs, starts the engine in order (data dir, log file,
// host, preference store, application settings, scenes, start scene), runs
// the frame loop on the headless or windowed host and shuts down with a final
// dump and a preference flush.
#include "app/runner.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>

#include "app/bot/bot_player.h"
#include "app/data_dir_lock.h"
#include "app/dump/state_dump.h"
#include "app/frame_stats.h"
#include "app/replay/record_start.h"
#include "app/replay/remote_settings_replay.h"
#include "app/replay/replay.h"
#include "app/replay/session_record.h"
#include "app/script/scenario.h"
#include "app/script/script_file.h"
#include "app/start_scene.h"
#include "content/scenes/game_identity.h"
#include "content/scenes/scenes.h"
#include "engine/app/application.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/host/host.h"
#include "engine/prefs/prefs.h"
#include "game/sdk/runner.h"
#include "platform/cloud_endpoint.h"
#include "platform/desktop/http_remote_config.h"
#include "platform/desktop/local_notifications_desktop.h"
#include "platform/desktop/permissions_desktop.h"
#include "platform/desktop/stand_in_ads.h"

namespace app {

namespace {

std::atomic<bool> g_interrupted{false};
extern "C" void OnInterrupt(int) {
  g_interrupted = true;
}

void Fail(const std::string& line) {
  std::fprintf(stderr, "fuseclash: %s\n", line.c_str());
}

// Everything a run owns besides the engine.
struct Session {
  Session(const Options& o, std::unique_ptr<ReplayPlayer> r) : options(o), replay(std::move(r)) {}

  const Options& options;
  std::string scene;
  StateDump dump;
  std::unique_ptr<ScenarioRunner> scenario;
  StepContext ctx;
  std::unique_ptr<eng::Host> host;
  FrameStats frameStats;
  DataDirLock dataDirLock;  // held until the run has returned
  std::unique_ptr<ReplayPlayer> replay;
  SessionRecorder recorder;
  std::unique_ptr<SettingsAtLoad> settingsAtLoad;
};

// The remote-settings client of the run: a replay's answers from its file; a
// session's real one, noted in its record.
void InstallRemoteSettings(Session& s) {
  if (s.replay) {
    platform::RemoteConfigClient::Install(s.replay->MakeRemoteConfig());
    s.settingsAtLoad = std::make_unique<SettingsAtLoad>(nullptr, &s.replay->frames());
    return;
  }
  auto note = [&s](eng::Json n) { s.recorder.Note(kRemoteNotes, std::move(n)); };
  platform::RemoteConfigClient::Install(
      MakeRecordingRemoteConfig(std::make_unique<platform::HttpRemoteConfig>(), note));
  s.settingsAtLoad = std::make_unique<SettingsAtLoad>(note, nullptr);
}

// The replay flags that do not go together; false after printing why (before
// a replay makes its data dir).
bool CheckReplayFlags(const Options& o) {
  if (!o.replay.empty() && (!o.script.empty() || !o.record.empty() || o.bot)) {
    Fail("--replay plays a file back; it takes no --script, --bot or --record");
    return false;
  }
  if (o.untilFrame && o.replay.empty()) {
    Fail("--until-frame: only with --replay");
    return false;
  }
  return true;
}

// Checks the inputs that can fail before anything starts; false after
// printing the one line that says why.
bool CheckInputs(Session& s) {
  const Options& o = s.options;
  s.scene = o.scene.empty() ? kDefaultScene : o.scene;
  auto names = content::SceneNames();
  if (std::find(names.begin(), names.end(), s.scene) == names.end()) {
    Fail(fmt::format("--scene: unknown scene '{}' (known: {})", s.scene, fmt::join(names, ", ")));
    return false;
  }
  if (!o.script.empty()) {
    std::string text, error;
    if (!ReadScriptFile(o.script, text, error)) {
      Fail(fmt::format("--script: cannot read '{}': {}", o.script, error));
      return false;
    }
    ScriptParse parsed = ParseScript(text);
    if (!parsed.ok()) {
      Fail(parsed.error);
      return false;
    }
    s.scenario = std::make_unique<ScenarioRunner>(std::move(parsed.script));
  }
  if (o.bot) {
    BotOptions bot;
    bot.levels = o.botLevels;
    bot.reportDir = o.botReport;
    bot.watchAds = o.botAds;
    Script script;
    script.steps.push_back(MakeBotStep(std::move(bot)));
    s.scenario = std::make_unique<ScenarioRunner>(std::move(script));
  }
  if (!o.frameStats.empty()) {
    std::string error;
    if (!s.frameStats.Open(o.frameStats, error)) {
      Fail(fmt::format("--frame-stats: '{}': {}", o.frameStats, error));
      return false;
    }
  }
  if (!o.record.empty()) {
    std::string error;
    if (!s.recorder.OpenFile(o.record, error)) {
      Fail(fmt::format("--record: cannot write '{}': {}", o.record, error));
      return false;
    }
  }
  if (!o.dumpState.empty()) {
    std::string error;
    if (!s.dump.Open(o.dumpState, error)) {
      Fail(fmt::format("--dump-state: '{}': {}", o.dumpState, error));
      return false;
    }
  }
  return true;
}

// Data dir, its lock and the log file. Sets the preference database path, or
// ":memory:" when the directory is unusable (the game still runs, progress is
// not kept); false after printing why when another game holds the directory.
bool SetUpDataDir(Session& s, std::string& prefsPath) {
  const Options& o = s.options;
  if (!o.dataDir.empty()) eng::Application::SetDataDir(o.dataDir);
  const std::string dir = eng::Application::dataDir();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir)) {
    eng::LogError("app", "data dir '{}' is unusable ({}); progress will not be saved this run", dir,
                  ec ? ec.message() : "not a directory");
    prefsPath = ":memory:";
    return true;
  }
  // Two games on one directory would overwrite each other's progress.
  switch (s.dataDirLock.Acquire(dir)) {
    case DataDirLock::Result::Locked: break;
    case DataDirLock::Result::InUse:
      Fail(
          fmt::format("data dir '{}' is in use by {}; quit that game first, or start this one "
                      "with another --data-dir",
                      dir, s.dataDirLock.reason()));
      return false;
    case DataDirLock::Result::NoLock:
      eng::LogWarning("app", "data dir '{}': {}; a second game on it would not be stopped", dir,
                      s.dataDirLock.reason());
      break;
  }
  const std::string logPath = (std::filesystem::path(dir) / "fuseclash.log").string();
  if (!eng::Log::OpenFile(logPath)) eng::LogWarning("app", "cannot open log file '{}'", logPath);
  prefsPath = (std::filesystem::path(dir) / "prefs.db").string();
  return true;
}

void ApplySettings(const Options& o) {
  // A window's screen is its drawable size (the backend keeps it in step).
  if (o.screen && o.headless) eng::Application::SetScreen(o.screen->width, o.screen->height);
  if (o.dpi) {
    eng::Application::SetDpi(*o.dpi);
  } else if (!o.headless) {
    // A window shows the default phone (1080 x 1920 at 420 dpi) scaled to
    // fit, so what is sized in density units keeps its proportion. The window
    // is --screen's size when given.
    const Size window = WindowSize(o);
    eng::Application::SetDpi(420.f * std::min(static_cast<float>(window.width) / 1080.f,
                                              static_cast<float>(window.height) / 1920.f));
  }
  if (o.safeArea) eng::Application::SetSafeArea(*o.safeArea);
  platform::SetRemoteConfigUrl(o.remoteConfig);
  eng::LogInfo("app", "{} {}: {} run, screen {}x{}, dpi {}", eng::Application::identifier(),
               eng::Application::version(), o.headless ? "headless" : "windowed",
               eng::Application::screenWidth(), eng::Application::screenHeight(),
               eng::Application::dpi());
}

// Desktop stand-ins of the phone's services that keep state in the data dir.
void InstallPlatformStandIns(const Options& o, const std::string& prefsPath) {
  const bool keep = prefsPath != ":memory:";
  platform::LocalNotifications::Install(std::make_unique<platform::DesktopNotifications>(
      keep ? eng::Application::dataDir() + "/" + platform::kScheduleFile : ""));
  platform::Permissions::Install(
      std::make_unique<platform::DesktopPermissions>(o.permissionsGranted));
}

// When a run stops by itself: --frames, and --seconds of frame time. On a
// fixed step the seconds become a frame count, so float time never drifts
// the end by a frame.
struct RunLimit {
  std::optional<int64_t> frames;
  std::optional<double> seconds;

  static RunLimit Of(const Options& o, double fixedStep) {
    RunLimit limit{o.frames, o.seconds};
    if (limit.seconds && fixedStep > 0) {
      // Beyond int64 frames (--seconds 1e300) the run has no frame limit of its own.
      const double d = std::ceil(*limit.seconds / fixedStep - 1e-6);
      const int64_t n = d < 9e18 ? static_cast<int64_t>(d) : INT64_MAX;
      limit.frames = limit.frames ? std::min(*limit.frames, n) : n;
      limit.seconds.reset();
    }
    return limit;
  }
  bool Reached(int64_t framesRun, double unscaledTime) const {
    return (frames && framesRun >= *frames) || (seconds && unscaledTime >= *seconds - 1e-6);
  }
};

// Where the frame loop is between frames.
struct LoopState {
  RunLimit limit;
  int64_t framesRun = 0;
  bool paused = false;
};

LoopState StartLoop(Session& s) {
  return {RunLimit::Of(s.options, s.host->fixedStep()), 0, eng::Engine::current().paused()};
}

// One pass of the frame loop; the exit code once the loop is over.
std::optional<int> Frame(Session& s, LoopState& l) {
  auto& engine = eng::Engine::current();
  eng::Host& host = *s.host;
  if (!host.PumpEvents()) {
    eng::LogInfo("app", "window closed");
    return kExitOk;
  }
  if (engine.paused() != l.paused) {
    l.paused = engine.paused();
    eng::Audio::SetPaused(l.paused);
  }
  if (g_interrupted) {
    eng::LogInfo("app", "interrupted; quitting");
    return kExitOk;
  }
  if (engine.quitRequested()) return kExitOk;
  if (l.limit.Reached(l.framesRun, engine.time().unscaledTime)) return kExitOk;
  if (s.replay && (!s.replay->HasFrame(l.framesRun) ||
                   (s.options.untilFrame && l.framesRun >= *s.options.untilFrame))) {
    eng::LogInfo("replay", "done after {} frame(s)", l.framesRun);
    return kExitOk;
  }
  if (s.scenario) {
    s.scenario->BeforeFrame(s.ctx);
    if (s.scenario->failed()) {
      eng::LogError("app", "{}", s.scenario->failure());
      return kExitStepFailed;
    }
    if (s.scenario->finished()) {
      eng::LogInfo("script", "done after {} frame(s)", l.framesRun);
      return kExitOk;
    }
    if (engine.quitRequested()) return kExitOk;
  }
  double dt = host.BeginFrame();
  if (!s.options.headless && s.options.dtGiven) dt = s.options.dt;
  if (s.replay) dt = s.replay->BeginFrame(l.framesRun);
  s.recorder.BeginFrame(l.framesRun, dt);
  engine.Step(static_cast<float>(dt));
  ++l.framesRun;
  s.recorder.EndFrame();
  s.dump.CollectLog();
  host.EndFrame();
  s.frameStats.OnFrame(engine.scenes().activeScene(), engine.time().frameCount,
                       host.lastFrameCounts());
  return std::nullopt;
}

// The step context: what script steps reach of the run.
void WireSteps(Session& s) {
  s.ctx.headless = s.options.headless;
  s.ctx.dump = [&s](const std::string& label) { s.dump.Write(label); };
  if (s.host->drawsFrames())
    s.ctx.screenshot = [&s](const std::string& path, std::string& error) {
      return s.host->SaveScreenshot(path, error);
    };
  s.ctx.resize = [&s](int width, int height) { s.host->Resize(width, height); };
  s.ctx.note = [&s](const std::string& key, eng::Json note) {
    s.recorder.Note(key, std::move(note));
  };
}

// A replay restores its snapshot; any other run starts its record, with
// crash and error reports.
void StartReplayOrRecord(Session& s, uint64_t seed, const std::string& prefsPath) {
  const Options& o = s.options;
  if (s.replay) {
    s.replay->RestoreSnapshot();
    s.replay->SetResize([&s](int width, int height) { s.host->Resize(width, height); });
    return;
  }
  s.recorder.Start(RecordHeader(o, s.scene, seed), ReportsDir(prefsPath),
                   eng::Application::dataDir() + "/fuseclash.log");
  if (!o.record.empty()) eng::LogInfo("app", "recording to {}", o.record);
  s.recorder.InstallCrashHandler();
  eng::Log::SetErrorHook([&s](eng::LogChannel channel, std::string_view line) {
    s.recorder.RequestReport(std::string(channel.name()), std::string(line));
  });
}

// --ads: what the stand-in ad networks do this run.
void ApplyAdsFlag(const Options& o) {
  if (o.ads.empty()) return;
  platform::AdStandInConfig ads;
  std::string error;
  if (platform::ApplyAdStandInText(o.ads, ads, error))
    platform::StandInAds::Current().SetConfig(ads);
}

// Signal handlers of the process while a run is on.
struct SignalHandlers {
  void (*interrupt)(int) = SIG_DFL;
  void (*terminate)(int) = SIG_DFL;
};

// On a started host: the services and the start scene, before the first frame.
SignalHandlers StartPlay(Session& s, eng::Engine& engine, const std::string& prefsPath) {
  const Options& o = s.options;
  // The stand-in ads watch themselves only without a window: a replay keeps
  // the recorded run's answer, whatever host plays it.
  if (s.replay) eng::Application::SetHeadless(s.replay->header().value("headless", o.headless));
  uint64_t seed = o.seed ? *o.seed : std::random_device{}();
  engine.random().Seed(seed);
  eng::LogInfo("app", "seed {}", seed);
  eng::Prefs::Install(std::make_unique<eng::Prefs>(prefsPath));
  ApplySettings(o);
  InstallPlatformStandIns(o, prefsPath);

  WireSteps(s);
  if (s.scenario) s.scenario->ApplyStartState();
  StartReplayOrRecord(s, seed, prefsPath);

  InstallRemoteSettings(s);
  content::RegisterScenes();
  SignalHandlers previous{std::signal(SIGINT, OnInterrupt), std::signal(SIGTERM, OnInterrupt)};
  ApplyAdsFlag(o);
  Runner::Run();
  engine.LoadSceneNow(s.scene);
  return previous;
}

// After the frame loop: the last dump and flush.
void FinishPlay(Session& s, eng::Engine& engine, SignalHandlers previous) {
  // Every way out runs the quit hook, then the last dump and flush.
  if (!engine.quitRequested()) engine.Quit();
  s.dump.Write("exit");
  s.frameStats.Write();
  eng::Prefs::Get().Flush();
  eng::Log::SetErrorHook(nullptr);
  s.settingsAtLoad.reset();
  s.recorder.Finish();
  std::signal(SIGINT, previous.interrupt);
  std::signal(SIGTERM, previous.terminate);
}

}  // namespace

// A run between its start and its exit; destroyed in member order reversed:
// the engine first, the session (and its host) last.
struct RunningGame {
  Options options;
  std::unique_ptr<Session> session;
  std::string prefsPath;
  std::unique_ptr<eng::Engine> engine;
  SignalHandlers signals;
  LoopState loop;
};

void RunningGameDelete::operator()(RunningGame* run) const {
  delete run;
}

RunningGamePtr StartRun(const Options& given, int& exitCode) {
  eng::Application::SetIdentity(content::GameIdentity());
  RunningGamePtr run(new RunningGame);
  run->options = given;
  Options& o = run->options;
  // The bot's terminal shows its progress lines; the log file still gets all.
  eng::Log::SetMinLevel(o.bot && !o.logLevelGiven ? eng::LogLevel::Warning : o.logLevel);
  eng::Log::ClearChannelLevels();
  for (const auto& [channel, level] : o.logChannelLevels) eng::Log::SetChannelLevel(channel, level);
  exitCode = kExitUsage;
  if (!CheckReplayFlags(o)) return nullptr;
  std::unique_ptr<ReplayPlayer> replay;
  if (!o.replay.empty()) {
    std::string error;
    replay = PrepareReplay(o, error);
    if (!replay) {
      Fail(error);
      return nullptr;
    }
  }
  run->session = std::make_unique<Session>(o, std::move(replay));
  Session& s = *run->session;
  if (!CheckInputs(s)) return nullptr;

  exitCode = kExitDataDirInUse;
  if (!SetUpDataDir(s, run->prefsPath)) return nullptr;
  eng::Application::SetHeadless(o.headless);
  run->engine = std::make_unique<eng::Engine>();
  std::string error;
  s.host = o.headless ? eng::MakeHeadlessHost(o.dt) : eng::LoadWindowHost(error);
  if (!s.host) {
    Fail(fmt::format("cannot load the window backend ({}); run with --headless", error));
    exitCode = kExitNoWindow;
    run->engine.reset();
    return nullptr;
  }
  eng::HostOptions hostOptions;
  const Size size = WindowSize(o);
  hostOptions.width = size.width;
  hostOptions.height = size.height;
  hostOptions.title = eng::Application::identity().title;
  hostOptions.uncapped = o.uncapped;
  hostOptions.msaa = o.msaa;
  hostOptions.cacheDir = eng::Application::dataDir() + "/cache";
  if (!s.host->Start(hostOptions, error)) {
    Fail(
        fmt::format("cannot open a window ({}); run with --headless, or under Xvfb "
                    "(xvfb-run -a fuseclash ...)",
                    error));
    exitCode = kExitNoWindow;
    run->engine.reset();
    return nullptr;
  }
  run->signals = StartPlay(s, *run->engine, run->prefsPath);
  run->loop = StartLoop(s);
  exitCode = kExitOk;
  return run;
}

std::optional<int> RunFrame(RunningGame& run) {
  return Frame(*run.session, run.loop);
}

int FinishRun(RunningGamePtr run, int code, ExitMode mode) {
  Session& s = *run->session;
  FinishPlay(s, *run->engine, run->signals);
  if (mode == ExitMode::TearDown) {
    const uint64_t before = eng::Prefs::Get().changeCount();
    run->engine.reset();
    // A quick exit skips this teardown, so whatever it writes would be lost
    // there: the quit hook is the place for last writes.
    if (const uint64_t late = eng::Prefs::Get().changeCount() - before)
      eng::LogError("app", "{} store change(s) made while the scene was torn down at exit", late);
    eng::Prefs::Get().Flush();
  } else {
    // Everything is saved: the objects go with the process, unfreed.
    (void)run->engine.release();
  }
  platform::RemoteConfigClient::Install(nullptr);
  eng::Prefs::Install(nullptr);
  s.host->Shutdown();
  eng::LogInfo("app", "exit {}", code);
  eng::Log::CloseFile();
  return code;
}

int Run(const Options& options, ExitMode mode) {
  int code = kExitOk;
  auto run = StartRun(options, code);
  if (!run) return code;
  std::optional<int> done;
  while (!(done = RunFrame(*run))) {
  }
  return FinishRun(std::move(run), *done, mode);
}

}  // namespace app
