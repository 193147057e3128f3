// Scenario scripts: parsing, the step-kind registry and the step runner.
//
// A script is a JSON object {"prefs": {...}, "clock": "yyyy-MM-dd HH:mm:ss",
// "steps": [{"kind": value}, ...]}; a step may carry "timeout": seconds beside
// its kind and then fails when still running after that long. Steps run one after another across
// frames; each kind is parsed by a handler registered under its name, so a feature adds its own
// step kinds in its own file:
//
//   static const bool kFight = app::RegisterStep("fight", [](const eng::Json& v) {
//     return app::StepParse(std::make_unique<FightStep>(...));  // or an error string
//   });
//
// (fc_app is an object library, so a registrar in any app/*.cpp is linked.)
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/time.h"
#include "engine/json/json.h"
#include "engine/prefs/prefs.h"

namespace app {

// What a running step may reach besides the engine.
struct StepContext {
  bool headless = true;
  // Writes a state dump with this label (no-op without --dump-state).
  std::function<void(const std::string& label)> dump;
  // Saves the last rendered frame; false with a reason when it cannot.
  std::function<bool(const std::string& path, std::string& error)> screenshot;
  // Resizes the window to a drawable of width x height (headless: the screen).
  std::function<void(int width, int height)> resize;
  // Notes what a step feeds the game besides input in the session's record
  // (SessionRecorder::Note), so a replay feeds it on the same frame.
  std::function<void(const std::string& key, eng::Json note)> note;
};

struct StepStatus {
  enum Kind {
    Running,         // call Tick again next frame
    Done,            // next step runs at once, in the same frame
    DoneAfterFrame,  // next step runs after one frame (input must be seen first)
    Failed,
  };
  Kind kind = Done;
  std::string error;
  static StepStatus running() { return {Running, {}}; }
  static StepStatus done() { return {Done, {}}; }
  static StepStatus doneAfterFrame() { return {DoneAfterFrame, {}}; }
  static StepStatus failed(std::string why) { return {Failed, std::move(why)}; }
};

class Step {
 public:
  virtual ~Step() = default;
  // Called by the scenario runner before a frame, until it is no longer Running.
  virtual StepStatus Tick(StepContext& ctx) = 0;
  // A step that keeps its own time limit (e.g. in wall-clock seconds) takes
  // the script's "timeout" here and returns true; others are wrapped in a
  // frame-time deadline.
  virtual bool TakeTimeout(double /*seconds*/) { return false; }
};

// A parsed step, or the reason the step's value is malformed.
using StepParse = std::variant<std::unique_ptr<Step>, std::string>;
using StepParser = std::function<StepParse(const eng::Json& value)>;

// Registers a step kind; called at start-up (static registrars). A second
// registration of the same kind replaces the first with a warning.
bool RegisterStep(const std::string& kind, StepParser parser);
std::vector<std::string> RegisteredSteps();

// A step from a plain function run once (Done) for one-shot kinds.
std::unique_ptr<Step> MakeStep(std::function<StepStatus(StepContext&)> tick);

// Step value helpers: a point [x, y] of two finite numbers; screen pixels with
// the origin at the top-left (as a screenshot reads) to the engine's bottom-left.
bool ParsePoint(const eng::Json& v, glm::vec2& out);
glm::vec2 TopLeftToEngine(glm::vec2 topLeft);
// True while the loading title covers the screen: pointer steps wait it out
// before their first touch, as a player does.
bool TitleCoversScreen();

struct Script {
  std::vector<eng::PrefEntry> prefs;  // in file order
  std::optional<eng::LocalDateTime> clock;
  std::vector<std::unique_ptr<Step>> steps;
};

struct ScriptParse {
  Script script;
  std::string error;  // "script step <index>: <reason>" and the like
  bool ok() const { return error.empty(); }
};

// The runner calls this on the script file's text before the engine starts.
ScriptParse ParseScript(const std::string& text);

// Runs a parsed script's steps frame by frame.
class ScenarioRunner {
 public:
  explicit ScenarioRunner(Script script) : script_(std::move(script)) {}

  // Start-up, before the first scene is loaded: prefs into the store, clock set.
  void ApplyStartState();
  // The runner calls this before every frame.
  void BeforeFrame(StepContext& ctx);
  // True once every step ran and the frame a last input step asked for passed.
  bool finished() const { return failed() || (next_ >= script_.steps.size() && !owesFrame_); }
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }

 private:
  Script script_;
  size_t next_ = 0;
  bool owesFrame_ = false;  // a step ended DoneAfterFrame; that frame has not run yet
  std::string failure_;
};

}  // namespace app
