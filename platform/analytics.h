// Cloud analytics client: named events with text, integer and floating-point
// parameters. Game code logs through Analytics::Get(); the desktop build
// installs DesktopAnalytics, an Android build a bridge to the vendor SDK.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/json/json.h"

namespace platform {

struct AnalyticsParam {
  std::string name;
  std::variant<std::string, int64_t, double> value;

  static AnalyticsParam Text(std::string n, std::string v) { return {std::move(n), std::move(v)}; }
  static AnalyticsParam Int(std::string n, int64_t v) { return {std::move(n), v}; }
  static AnalyticsParam Float(std::string n, double v) { return {std::move(n), v}; }
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParam> params;
};

class Analytics {
 public:
  virtual ~Analytics() = default;
  // Game code, main thread: reports one event.
  virtual void LogEvent(const std::string& name, std::vector<AnalyticsParam> params = {}) = 0;

  // The installed client; a DesktopAnalytics writing to the data directory
  // is created on first use when none was installed.
  static Analytics& Get();
  // Start-up and tests: replaces the client (nullptr: back to the default on next Get).
  static void Install(std::unique_ptr<Analytics> client);
};

// Desktop stand-in: appends every event as one JSON line to
// "<data dir>/events.jsonl" and keeps the events in memory for state dumps.
class DesktopAnalytics : public Analytics {
 public:
  // `path` empty: "<data dir>/events.jsonl", or memory only without a data dir.
  explicit DesktopAnalytics(std::string path = {});
  void LogEvent(const std::string& name, std::vector<AnalyticsParam> params = {}) override;

  const std::vector<AnalyticsEvent>& events() const { return events_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool warned_ = false;
  std::vector<AnalyticsEvent> events_;
};

// One event as JSON: {"name": .., "params": {..}}; non-finite numbers as null.
eng::Json EventToJson(const AnalyticsEvent& e);
// The same as one line of text (no trailing newline).
std::string EventToJsonLine(const AnalyticsEvent& e);

}  // namespace platform
