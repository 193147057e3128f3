// Desktop analytics stand-in: JSON lines in the data directory plus an
// in-memory record for state dumps.
#include <cmath>
#include <cstdio>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "platform/analytics.h"

namespace platform {
namespace {
// Built on first use, so Get and Install work even when called while other statics are still being
// constructed.
std::unique_ptr<Analytics>& Slot() {
  static std::unique_ptr<Analytics> client;
  return client;
}
}  // namespace

Analytics& Analytics::Get() {
  auto& s = Slot();
  if (!s) s = std::make_unique<DesktopAnalytics>();
  return *s;
}

void Analytics::Install(std::unique_ptr<Analytics> client) {
  // Assigning destroys the previous client, so a reference obtained earlier from Get dangles after
  // this call.
  Slot() = std::move(client);
}

// Each value keeps its own JSON type. A parameter name given twice keeps only the last value,
// because params is an object, and `sink` is not written.
eng::Json EventToJson(const AnalyticsEvent& e) {
  eng::Json params = eng::Json::object();
  for (const auto& p : e.params) {
    if (auto* s = std::get_if<std::string>(&p.value)) {
      params[p.name] = *s;
    } else if (auto* i = std::get_if<int64_t>(&p.value)) {
      params[p.name] = *i;
    } else {
      double d = std::get<double>(p.value);
      // JSON has no NaN or infinity; keep the line parseable.
      params[p.name] = std::isfinite(d) ? eng::Json(d) : eng::Json(nullptr);
    }
  }
  return eng::Json{{"name", e.name}, {"params", std::move(params)}};
}

std::string EventToJsonLine(const AnalyticsEvent& e) {
  // An indent of -1 keeps the event on one line, as the file format needs. The replace handler
  // substitutes invalid UTF-8 in a name or value, where the default handler would throw.
  return EventToJson(e).dump(-1, ' ', false, eng::Json::error_handler_t::replace);
}

DesktopAnalytics::DesktopAnalytics(std::string path) : path_(std::move(path)) {
  // An explicit path wins. With neither a path nor a data directory, path_ stays empty and
  // LogEvent stops after the in-memory record and the log line.
  if (path_.empty() && !eng::Application::dataDir().empty())
    path_ = eng::Application::dataDir() + "/events.jsonl";
}

void DesktopAnalytics::LogEvent(const std::string& name, std::vector<AnalyticsParam> params) {
  events_.push_back({name, std::move(params)});
  std::string line = EventToJsonLine(events_.back());
  eng::LogInfo("analytics: {}", line);
  if (path_.empty()) return;
  FILE* f = std::fopen(path_.c_str(), "ab");
  if (!f) {
    // The warning is given once, but the next event tries the file again, so writing resumes if it
    // becomes available.
    if (!warned_)
      eng::LogWarning("analytics: cannot append to {}; events kept in memory only", path_);
    warned_ = true;
    return;
  }
  line.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), f);
  std::fclose(f);
}

}  // namespace platform
