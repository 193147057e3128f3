// State dumps assembled in one place: base fields, preferences, log lines and
// the registered sections.
#include "app/dump/state_dump.h"

#include <cerrno>
#include <cstring>
#include <map>

#include "app/dump/settings_json.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"

namespace app {

namespace {

// Lines kept between two dumps; older ones are counted in "logDropped".
constexpr size_t kMaxLogLines = 10000;

const char* const kBaseFields[] = {"label", "frame", "time", "localTime",
                                   "scene", "prefs", "log",  "logDropped"};

std::map<std::string, DumpSection>& Sections() {
  static std::map<std::string, DumpSection> sections;
  return sections;
}

eng::Json PrefsJson() {
  eng::Json out = eng::Json::object();
  for (eng::PrefEntry e : eng::Prefs::Get().All()) {
    // The cached SDK key is a secret: a dump says only that it is set.
    if (e.type == eng::PrefType::String) e.stringValue = RedactSecret(e.key, e.stringValue);
    out[e.key] = PrefValueJson(e);
  }
  return out;
}

}  // namespace

eng::Json PrefValueJson(const eng::PrefEntry& e) {
  switch (e.type) {
    case eng::PrefType::Int: return {{"type", "int"}, {"value", e.intValue}};
    case eng::PrefType::Float: return {{"type", "float"}, {"value", e.floatValue}};
    case eng::PrefType::String: break;
  }
  return {{"type", "string"}, {"value", e.stringValue}};
}

bool RegisterDumpSection(const std::string& name, DumpSection section) {
  for (const char* f : kBaseFields)
    if (name == f) {
      eng::LogError("dump", "dump section '{}' clashes with a base field; not added", name);
      return false;
    }
  Sections()[name] = std::move(section);
  return true;
}

StateDump::~StateDump() {
  if (file_) std::fclose(file_);
}

bool StateDump::Open(const std::string& path, std::string& error) {
  file_ = std::fopen(path.c_str(), "a");
  if (!file_) {
    error = std::string("cannot open for appending: ") + std::strerror(errno);
    return false;
  }
  path_ = path;
  eng::Log::SetCapture(true);
  return true;
}

void StateDump::CollectLog() {
  if (!file_) return;
  for (eng::LogLine& l : eng::Log::TakeCaptured()) log_.push_back(std::move(l));
  if (log_.size() > kMaxLogLines) {
    size_t extra = log_.size() - kMaxLogLines;
    log_.erase(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(extra));
    dropped_ += extra;
  }
}

eng::Json StateDump::Build(const std::string& label) {
  CollectLog();
  auto& engine = eng::Engine::current();
  eng::Json d = eng::Json::object();
  d["label"] = label;
  d["frame"] = engine.time().frameCount;
  d["time"] = engine.time().time;
  d["localTime"] = engine.wallClock().Now().ToString();
  d["scene"] = engine.scenes().activeScene();
  d["prefs"] = PrefsJson();
  eng::Json log = eng::Json::array();
  for (const eng::LogLine& l : log_)
    log.push_back(
        {{"level", eng::Log::LevelName(l.level)}, {"channel", l.channel.name()}, {"text", l.text}});
  d["log"] = std::move(log);
  if (dropped_) d["logDropped"] = dropped_;
  log_.clear();
  dropped_ = 0;
  for (auto& [name, section] : Sections()) {
    try {
      d[name] = section();
    } catch (const std::exception& e) {
      d[name] = {{"error", e.what()}};
    }
  }
  return d;
}

void StateDump::Write(const std::string& label) {
  if (!file_) return;
  eng::Json d = Build(label);
  // Base fields first in their documented order, then the sections by name.
  nlohmann::ordered_json ordered;
  for (const char* f : kBaseFields)
    if (d.contains(f)) ordered[f] = d[f];
  for (auto it = d.begin(); it != d.end(); ++it)
    if (!ordered.contains(it.key())) ordered[it.key()] = it.value();
  // Replace, not throw, on text that is not UTF-8 (log lines can carry anything).
  std::string line = ordered.dump(-1, ' ', false, eng::Json::error_handler_t::replace);
  std::fprintf(file_, "%s\n", line.c_str());
  std::fflush(file_);
}

}  // namespace app
