// Where the remote configuration comes from: the endpoint URL (command line
// or a one-line setting file in the data directory) and the transport rules
// it must meet. Values from the service change the economy and the levels,
// so a remote host must be HTTPS (certificates checked); plain HTTP is only
// accepted on loopback, for local development.
#pragma once
#include <optional>
#include <string>

namespace platform {

struct Endpoint {
  std::string url;     // as configured
  bool https = false;  // else plain HTTP (loopback only)
  std::string host;    // without brackets for IPv6
  int port = 0;
  std::string path;  // "/" at least
  bool loopback = false;
  // "http://host:port" / "https://host:port", for the HTTP client.
  std::string origin() const;
  // Origin and path without the query, for log lines.
  std::string display() const;
};

// Parses and checks an endpoint URL; nullopt with the reason in `why`.
std::optional<Endpoint> ParseEndpoint(const std::string& url, std::string& why);
// `url` fit to leave the process (recordings, reports, stderr): credentials
// before the host and the query and fragment (tokens) as "****"; the rest as
// given. A URL refused for its credentials is refused the same when masked.
std::string MaskedUrl(const std::string& url);
// True for "localhost", 127.0.0.0/8 and ::1.
bool IsLoopbackHost(const std::string& host);

// Name of the setting file in the data directory: one line, the URL.
inline constexpr const char* kEndpointFile = "remote-config-url";

// Runner, from --remote-config (empty: none given); tests.
void SetRemoteConfigUrl(std::string url);
// The configured URL: the command line's, else the setting file's first
// line; empty when neither is set. `source` says where it came from.
std::string ConfiguredRemoteConfigUrl(std::string* source = nullptr);

}  // namespace platform
