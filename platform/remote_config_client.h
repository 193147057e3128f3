// Remote-configuration client of the cloud platform: fetch a template,
// activate it, read its keys and typed values. Every asynchronous operation
// continues on the main thread, bound to an owner: when the owner is gone by
// then, the continuation is dropped. The desktop build installs
// HttpRemoteConfig; an Android build a bridge to the vendor client.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace platform {

// The client's own default fetch timeout. A server that never answers or
// trickles holds a fetch no longer than this.
inline constexpr uint64_t kDefaultFetchTimeoutMs = 4000;
inline constexpr uint64_t kDefaultMinimumFetchIntervalMs = 12ull * 3600 * 1000;

struct ConfigSettings {
  uint64_t fetchTimeoutMs = kDefaultFetchTimeoutMs;
  uint64_t minimumFetchIntervalMs = kDefaultMinimumFetchIntervalMs;
};

enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
const char* ToString(LastFetchStatus s);

struct FetchInfo {
  LastFetchStatus status = LastFetchStatus::Pending;
  std::string failureReason;  // empty on success
};

class RemoteConfigClient {
 public:
  virtual ~RemoteConfigClient() = default;

  // The default instance: the installed client, or the backend's own made
  // on first use (the desktop's: HttpRemoteConfig). Main thread. The
  // backend defines DefaultInstance and Install.
  static RemoteConfigClient& DefaultInstance();
  // Start-up and tests: replaces the default instance (nullptr: back to the
  // built-in one on next use).
  static void Install(std::unique_ptr<RemoteConfigClient> client);

  // Read at once; written asynchronously (takes effect for the next fetch).
  virtual ConfigSettings configSettings() const = 0;
  virtual void SetConfigSettings(ConfigSettings s, eng::AliveToken owner,
                                 std::function<void()> then) = 0;
  // Fetches the template; `then` runs whatever the outcome (see lastFetchInfo).
  virtual void Fetch(eng::AliveToken owner, std::function<void()> then) = 0;
  // Makes the last fetched template the active one; true when it changed it.
  virtual void Activate(eng::AliveToken owner, std::function<void(bool)> then) = 0;
  virtual FetchInfo lastFetchInfo() const = 0;

  // The active configuration, in the template's order.
  virtual std::vector<std::string> Keys() const = 0;
  virtual std::optional<std::string> GetString(const std::string& key) const = 0;
  // Numeric reads fail on a missing key and on text that is not a number.
  std::optional<double> GetDouble(const std::string& key) const;
  // A whole number only.
  std::optional<int64_t> GetLong(const std::string& key) const;
};

}  // namespace platform
