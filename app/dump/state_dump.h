// State dumps: JSON Lines appended to the --dump-state file, one object per
// dump step and one at exit. Every feature adds its own section by name:
//
//   static const bool kBattle = app::RegisterDumpSection("battle", [] { return eng::Json{...}; });
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/prefs/prefs.h"

namespace app {

// One preference as dumps and replay files write it: {"type": "int" |
// "float" | "string", "value": ...}.
eng::Json PrefValueJson(const eng::PrefEntry& e);

using DumpSection = std::function<eng::Json()>;

// Adds a section to every dump under `name`; called at start-up (static
// registrars). Names of the base fields are refused with an error line.
bool RegisterDumpSection(const std::string& name, DumpSection section);

class StateDump {
 public:
  StateDump() = default;
  ~StateDump();
  StateDump(const StateDump&) = delete;
  StateDump& operator=(const StateDump&) = delete;

  // The runner opens the file at start-up (appending); false with a reason.
  bool Open(const std::string& path, std::string& error);
  bool isOpen() const { return file_ != nullptr; }
  // The runner calls this every frame so the log capture never grows unbounded.
  void CollectLog();
  // The dump object: label, frame, time, localTime, scene, prefs, log, sections.
  // Takes the log lines gathered since the previous dump.
  eng::Json Build(const std::string& label);
  // Appends Build(label) as one line.
  void Write(const std::string& label);

 private:
  FILE* file_ = nullptr;
  std::string path_;
  std::vector<eng::LogLine> log_;
  size_t dropped_ = 0;
};

}  // namespace app
