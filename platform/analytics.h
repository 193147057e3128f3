// Cloud analytics client: named events with text, integer and floating-point
// parameters. Game code logs through Analytics::Get(); the desktop backend
// supplies DesktopAnalytics, an Android build a bridge to the vendor SDK.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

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
  // (main thread) makes the backend's own (the desktop's reads the data
  // directory). The backend linked in defines Get and Install.
  static Analytics& Get();
  // Start-up and tests, main thread, while no worker reports: replaces the
  // client (nullptr: back to the default on next Get).
  static void Install(std::unique_ptr<Analytics> client);
};

}  // namespace platform
