// Default instance and the typed reads shared by every client.
#include "platform/remote_config_client.h"

#include "platform/config_template.h"
#include "platform/http_remote_config.h"

namespace platform {
namespace {
// Keeps the default client in one slot, filled by Install or by the first DefaultInstance call,
// and builds the numeric reads on the virtual GetString, so a client only has to supply text.
std::unique_ptr<RemoteConfigClient>& Slot() {
  static std::unique_ptr<RemoteConfigClient> client;
  return client;
}
}  // namespace

const char* ToString(LastFetchStatus s) {
  switch (s) {
    case LastFetchStatus::Success: return "Success";
    case LastFetchStatus::Failure: return "Failure";
    case LastFetchStatus::Pending: return "Pending";
  }
  // Reached only by a value outside the enum, such as a cast 3.
  return "Pending";
}

RemoteConfigClient& RemoteConfigClient::DefaultInstance() {
  auto& s = Slot();
  if (!s) s = std::make_unique<HttpRemoteConfig>();
  return *s;
}

void RemoteConfigClient::Install(std::unique_ptr<RemoteConfigClient> client) {
  Slot() = std::move(client);
}

std::optional<double> RemoteConfigClient::GetDouble(const std::string& key) const {
  auto text = GetString(key);
  // A missing key returns nullopt without reaching the parser.
  return text ? ParseDecimal(*text) : std::nullopt;
}

std::optional<int64_t> RemoteConfigClient::GetLong(const std::string& key) const {
  auto text = GetString(key);
  return text ? ParseInteger(*text) : std::nullopt;
}

}  // namespace platform
