// Scenario scripts: parsing against the step registry, and running the steps.
#include "app/script/scenario.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <map>

#include "app/script/builtin_steps.h"
#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/ui/scene_faded.h"

namespace app {

namespace {

// JSON scripts become lists of steps here, and those steps are run against the frame loop. Step
// kinds live in one registry, built with the built-in kinds on first use, so registration from
// other files' static initialisers works in whatever order they run. ParseScript checks the whole
// document and has each step's registered parser build it, stopping at the first error.
// ScenarioRunner then applies the start preferences and clock, and ticks the current step before
// each frame, moving on as steps finish.
std::map<std::string, StepParser>& Registry() {
  static std::map<std::string, StepParser> registry = [] {
    std::map<std::string, StepParser> r;
    // Built-ins are registered here, not by static registrars, so they can
    // never be dropped by the linker.
    for (auto& [kind, parser] : BuiltinSteps()) r.emplace(kind, std::move(parser));
    return r;
  }();
  return registry;
}

// Wraps a plain function as a step. The same function object is called on every tick, so a mutable
// lambda can keep state between frames.
class FunctionStep : public Step {
 public:
  explicit FunctionStep(std::function<StepStatus(StepContext&)> f) : f_(std::move(f)) {}
  StepStatus Tick(StepContext& ctx) override { return f_(ctx); }

 private:
  std::function<StepStatus(StepContext&)> f_;
};

// A step with a deadline: {"kind": value, "timeout": seconds} fails when the
// step still runs after that many seconds of frame time.
class TimeoutStep : public Step {
 public:
  TimeoutStep(std::unique_ptr<Step> inner, std::string kind, double seconds)
      : inner_(std::move(inner)), kind_(std::move(kind)), seconds_(seconds) {}
  StepStatus Tick(StepContext& ctx) override {
    double now = eng::Engine::current().time().unscaledTime;
    // The deadline counts from the first tick, not from parsing, so time spent in earlier steps is
    // not charged to this one.
    if (!started_) {
      started_ = true;
      start_ = now;
    }
    // The inner step runs before the deadline is tested, so finishing on the last frame counts as
    // success. A timeout of 0 still gives it one tick.
    StepStatus st = inner_->Tick(ctx);
    if (st.kind == StepStatus::Running && now - start_ >= seconds_)
      return StepStatus::failed(fmt::format("{}: timed out after {} s", kind_, seconds_));
    return st;
  }

 private:
  std::unique_ptr<Step> inner_;
  std::string kind_;
  double seconds_, start_ = 0;
  bool started_ = false;
};

std::string JsonKind(const eng::Json& v) {
  switch (v.type()) {
    case eng::Json::value_t::null: return "null";
    case eng::Json::value_t::boolean: return "a boolean";
    case eng::Json::value_t::number_float: return "a number";
    case eng::Json::value_t::number_integer:
    case eng::Json::value_t::number_unsigned: return "an integer";
    case eng::Json::value_t::string: return "a string";
    case eng::Json::value_t::array: return "an array";
    case eng::Json::value_t::object: return "an object";
    default: return "an unsupported value";
  }
}

// Type rules: a JSON integer is an int, a number written with a fraction or
// exponent is a float, a string is a string.
std::string ParsePref(const std::string& key, const eng::Json& v, eng::PrefEntry& out) {
  out.key = key;
  if (v.is_number_integer()) {
    // Unsigned values beyond int64 arrive as number_unsigned.
    if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max()))
      return "integer out of the int range";
    // JSON parsing stores non-negative integers as unsigned, so 3000000000 is caught above, before
    // this conversion could wrap a larger one to a negative. A value like -3000000000 is caught
    // below.
    long long n = v.get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
      return "integer out of the int range";
    out.type = eng::PrefType::Int;
    out.intValue = n;
  } else if (v.is_number_float()) {
    double d = v.get<double>();
    // Checked after narrowing: 1e39 is a finite double but becomes infinity as a float, and is
    // refused.
    if (!std::isfinite(static_cast<float>(d))) return "number out of the float range";
    out.type = eng::PrefType::Float;
    out.floatValue = static_cast<float>(d);
  } else if (v.is_string()) {
    out.type = eng::PrefType::String;
    out.stringValue = v.get<std::string>();
  } else {
    return fmt::format("expected an integer, a number or a string, got {}", JsonKind(v));
  }
  return {};
}

}  // namespace

// Returns true so that a file can register a step by initialising a constant. Registering a
// built-in's name replaces the built-in too.
bool RegisterStep(const std::string& kind, StepParser parser) {
  auto& r = Registry();
  if (r.count(kind))
    eng::LogWarning("script", "script step kind '{}' registered twice; the last wins", kind);
  r[kind] = std::move(parser);
  return true;
}

// The names come out in alphabetical order, because the registry is a std::map; the unknown-step
// message lists them this way.
std::vector<std::string> RegisteredSteps() {
  std::vector<std::string> out;
  for (auto& [kind, parser] : Registry()) out.push_back(kind);
  return out;
}

std::unique_ptr<Step> MakeStep(std::function<StepStatus(StepContext&)> tick) {
  return std::make_unique<FunctionStep>(std::move(tick));
}

// `out` is written only on success.
bool ParsePoint(const eng::Json& v, glm::vec2& out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  double x = v[0].get<double>(), y = v[1].get<double>();
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  out = {static_cast<float>(x), static_cast<float>(y)};
  return true;
}

// On a screen 720 high, y 100 from the top becomes 620 from the bottom. The height is read on each
// call, so converting a point again after a resize can give another result.
glm::vec2 TopLeftToEngine(glm::vec2 p) {
  return {p.x, static_cast<float>(eng::Application::screenHeight()) - p.y};
}

// Steps that press poll this and stay running while it is true. With no SceneFaded instance
// nothing covers the screen.
bool TitleCoversScreen() {
  return SceneFaded::instance && SceneFaded::instance->Covering();
}

namespace {

// The script's "prefs" object into `out`; the error line, or empty.
std::string ParsePrefs(const eng::Json& prefs, std::vector<eng::PrefEntry>& out) {
  if (!prefs.is_object())
    return fmt::format("script prefs: expected an object, got {}", JsonKind(prefs));
  for (auto p = prefs.begin(); p != prefs.end(); ++p) {
    eng::PrefEntry e;
    if (p.key().empty()) return "script prefs: empty key";
    if (std::string why = ParsePref(p.key(), p.value(), e); !why.empty())
      return fmt::format("script prefs.{}: {}", p.key(), why);
    out.push_back(std::move(e));
  }
  return {};
}

// Step `i`'s shape: one kind, optionally with a "timeout" beside it, whose
// seconds go to `timeout` (-1 without one); the error line, or empty.
std::string CheckStepShape(size_t i, const eng::Json& s, double& timeout) {
  // Two keys are accepted only when one is "timeout", as in {"until": "battle_end", "timeout": 5};
  // two step kinds in one object are refused.
  const bool hasTimeout = s.is_object() && s.size() == 2 && s.contains("timeout");
  if (!s.is_object() || (s.size() != 1 && !hasTimeout))
    return fmt::format("script step {}: expected an object with one key, got {}", i,
                       s.is_object() ? fmt::format("{} keys", s.size()) : JsonKind(s));
  // A lone "timeout" has one key and so passes the test above; it needs its own message.
  if (s.size() == 1 && s.contains("timeout"))
    return fmt::format("script step {}: \"timeout\" needs a step kind beside it", i);
  timeout = -1;
  if (hasTimeout) {
    const eng::Json& t = s["timeout"];
    if (!t.is_number() || !std::isfinite(t.get<double>()) || t.get<double>() < 0)
      return fmt::format("script step {}: \"timeout\" must be a number >= 0", i);
    timeout = t.get<double>();
  }
  return {};
}

// Step `i` made by its kind's parser, wrapped in a deadline when it has a
// timeout it does not keep itself; the error line, or empty.
std::string ParseStep(size_t i, const eng::Json& s, std::unique_ptr<Step>& out) {
  double timeout = -1;
  if (std::string why = CheckStepShape(i, s, timeout); !why.empty()) return why;
  auto kindIt = s.begin();
  // "timeout" may be the first of the two keys. CheckStepShape has made sure that another key
  // follows it.
  if (kindIt.key() == "timeout") ++kindIt;
  const std::string& kind = kindIt.key();
  auto reg = Registry().find(kind);
  if (reg == Registry().end())
    return fmt::format("script step {}: unknown step '{}' (known: {})", i, kind,
                       fmt::join(RegisteredSteps(), ", "));
  StepParse step;
  // Reading JSON as the wrong type throws; catching it here lets the script fail with a line that
  // names the step.
  try {
    step = reg->second(kindIt.value());
  } catch (const std::exception& e) {
    step = std::string(e.what());
  }
  if (auto* why = std::get_if<std::string>(&step))
    return fmt::format("script step {}: {}: {}", i, kind, *why);
  auto& made = std::get<std::unique_ptr<Step>>(step);
  if (!made) return fmt::format("script step {}: {}: no step made", i, kind);
  // A negative timeout means none was given. A step that can keep the deadline itself accepts it
  // through TakeTimeout; the others are wrapped.
  if (timeout >= 0 && !made->TakeTimeout(timeout))
    made = std::make_unique<TimeoutStep>(std::move(made), kind, timeout);
  out = std::move(made);
  return {};
}

// The parsed document's keys into `out`; the error line, or empty.
std::string ParseDocument(const eng::Json& doc, Script& out) {
  if (!doc.is_object()) return fmt::format("script: expected an object, got {}", JsonKind(doc));
  // All keys are checked before any value is read, so a misspelt "steps" is reported instead of
  // giving a script that does nothing.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() != "prefs" && it.key() != "clock" && it.key() != "steps")
      return fmt::format("script: unknown key '{}' (expected prefs, clock, steps)", it.key());
  }
  if (auto it = doc.find("prefs"); it != doc.end()) {
    if (std::string why = ParsePrefs(*it, out.prefs); !why.empty()) return why;
  }
  if (auto it = doc.find("clock"); it != doc.end()) {
    eng::LocalDateTime t;
    if (!it->is_string() || !eng::LocalDateTime::Parse(it->get<std::string>(), t))
      return fmt::format("script clock: expected \"yyyy-MM-dd HH:mm:ss\", got {}", it->dump());
    out.clock = t;
  }
  if (auto it = doc.find("steps"); it != doc.end()) {
    if (!it->is_array())
      return fmt::format("script steps: expected an array, got {}", JsonKind(*it));
    for (size_t i = 0; i < it->size(); ++i) {
      std::unique_ptr<Step> step;
      // The first bad step ends parsing, with the steps before it already in `out`.
      if (std::string why = ParseStep(i, (*it)[i], step); !why.empty()) return why;
      out.steps.push_back(std::move(step));
    }
  }
  return {};
}

}  // namespace

ScriptParse ParseScript(const std::string& text) {
  ScriptParse r;
  auto parsed = eng::ParseJson(text);
  if (!parsed.ok()) {
    r.error = "script: not valid JSON: " + parsed.error();
    return r;
  }
  // An empty error marks success. After an error the script may be partly filled, so callers must
  // test the error first.
  r.error = ParseDocument(parsed.value(), r.script);
  return r;
}

void ScenarioRunner::ApplyStartState() {
  auto& prefs = eng::Prefs::Get();
  for (const eng::PrefEntry& e : script_.prefs) {
    switch (e.type) {
      // ParsePref has already held the value to the int range, so the cast loses nothing.
      case eng::PrefType::Int: prefs.SetInt(e.key, static_cast<int>(e.intValue)); break;
      case eng::PrefType::Float: prefs.SetFloat(e.key, e.floatValue); break;
      case eng::PrefType::String: prefs.SetString(e.key, e.stringValue); break;
    }
  }
  // Flushed once after the whole batch; a script without preferences does not trigger a flush.
  if (!script_.prefs.empty()) {
    prefs.Flush();
    eng::LogInfo("script", "wrote {} preference(s)", script_.prefs.size());
  }
  if (script_.clock) {
    eng::Engine::current().wallClock().Set(*script_.clock);
    eng::LogInfo("script", "local clock set to {}", script_.clock->ToString());
  }
}

void ScenarioRunner::BeforeFrame(StepContext& ctx) {
  owesFrame_ = false;
  while (!finished()) {
    StepStatus s;
    try {
      // An exception from a step becomes a failure of that step, so it does not escape into the
      // frame loop.
      s = script_.steps[next_]->Tick(ctx);
    } catch (const std::exception& e) {
      s = StepStatus::failed(e.what());
    }
    switch (s.kind) {
      // `next_` is unchanged, so the same step is ticked again before the next frame.
      case StepStatus::Running: return;
      case StepStatus::Failed:
        failure_ = fmt::format("script step {}: {}", next_, s.error.empty() ? "failed" : s.error);
        return;
      // The loop goes on at once, so a run of instant steps, such as a dump followed by a quit,
      // takes place before a single frame.
      case StepStatus::Done: ++next_; break;
      case StepStatus::DoneAfterFrame:
        ++next_;
        // The step is over, but the loop stops so the game gets a frame to see its effect, such as
        // a released pointer, before the next step. The flag records that this frame is still due,
        // and the next call clears it.
        owesFrame_ = true;
        return;
    }
  }
}

}  // namespace app
