// Cloud analytics client: named events with text, integer and floating-point
// parameters. Game code logs through Analytics::Get(); the desktop build
// installs DesktopAnalytics, an Android build a bridge to the vendor SDK.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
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
  // Which service received it: "cloud" (this client) or "attribution".
  std::string sink = "cloud";
};

// Ad-network callbacks report from their own threads, so a client is safe
// from any thread.
class Analytics {
 public:
  virtual ~Analytics() = default;
  // Any thread: reports one event.
  virtual void LogEvent(const std::string& name, std::vector<AnalyticsParam> params = {}) = 0;

  // Any thread: the installed client. With none installed, the first call
  // (main thread, as it reads the data directory) makes a DesktopAnalytics.
  static Analytics& Get();
  // Start-up and tests, main thread, while no worker reports: replaces the
  // client (nullptr: back to the default on next Get).
  static void Install(std::unique_ptr<Analytics> client);
};

// Desktop stand-in: appends every event as one JSON line to
// "<data dir>/events.jsonl" and keeps the events in memory for state dumps.
// Events from several threads are kept whole, in one order in both. A long
// session keeps the newest kMaxKeptEvents in memory, and a journal past
// kMaxJournalBytes moves to "events.jsonl.1" (replacing the older one).
class DesktopAnalytics : public Analytics {
 public:
  static constexpr size_t kMaxKeptEvents = 2000;
  static constexpr long kMaxJournalBytes = 4 << 20;

  // `path` empty: "<data dir>/events.jsonl", or memory only without a data dir.
  explicit DesktopAnalytics(std::string path = {});
  void LogEvent(const std::string& name, std::vector<AnalyticsParam> params = {}) override;
  // The desktop attribution stand-in records here too, so the journal keeps
  // every sink's events in the order sent.
  void Append(AnalyticsEvent event);

  // A copy: other threads may be adding.
  std::vector<AnalyticsEvent> events() const;
  const std::string& path() const { return path_; }

 private:
  const std::string path_;
  mutable std::mutex mutex_;  // guards what follows, and the file's appends
  bool warned_ = false;
  std::vector<AnalyticsEvent> events_;
};

// One event as JSON: {"name": .., "params": {..}, "sink": ..}; non-finite numbers as null.
eng::Json EventToJson(const AnalyticsEvent& e);
// The same as one line of text (no trailing newline).
std::string EventToJsonLine(const AnalyticsEvent& e);

}  // namespace platform
