// The desktop analytics client: a journal of JSON lines in the data
// directory and an in-memory record for state dumps.
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "platform/analytics.h"

namespace platform {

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
