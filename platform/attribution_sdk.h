// The attribution SDK: named events with text values, and ad-revenue calls.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Text key-value pairs in the order added.
using TextValues = std::vector<std::pair<std::string, std::string>>;

// Which mediation an ad-revenue call comes from.
enum class MediationNetwork { Custom, IronSource, GoogleAdMob };
const char* MediationNetworkName(MediationNetwork network);

class AttributionSdk {
 public:
  virtual ~AttributionSdk() = default;
  // Main thread. `values` none: an event without values.
  virtual void SendEvent(const std::string& name, std::optional<TextValues> values) = 0;
  // Main thread.
  virtual void LogAdRevenue(const std::string& networkName, MediationNetwork mediation,
                            double revenue, const std::string& currency,
                            const TextValues& extras) = 0;

  static AttributionSdk& Get();
};

}  // namespace platform
