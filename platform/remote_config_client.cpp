// The typed reads shared by every client.
#include "platform/remote_config_client.h"

#include "platform/config_template.h"

namespace platform {
// Names a fetch status and builds the numeric reads on the virtual GetString, so a concrete client
// supplies only text; a missing key gives nullopt before any parsing.
const char* ToString(LastFetchStatus s) {
  switch (s) {
    case LastFetchStatus::Success: return "Success";
    case LastFetchStatus::Failure: return "Failure";
    case LastFetchStatus::Pending: return "Pending";
  }
  // Reached only by a value outside the enum, such as a cast integer.
  return "Pending";
}

std::optional<double> RemoteConfigClient::GetDouble(const std::string& key) const {
  auto text = GetString(key);
  return text ? ParseDecimal(*text) : std::nullopt;
}

std::optional<int64_t> RemoteConfigClient::GetLong(const std::string& key) const {
  auto text = GetString(key);
  return text ? ParseInteger(*text) : std::nullopt;
}

}  // namespace platform
