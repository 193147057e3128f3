// Desktop remote-configuration client: GETs the JSON template from the
// configured endpoint (cloud_endpoint.h) on a worker thread.
#pragma once
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "platform/config_template.h"
#include "platform/desktop/http_fetch.h"
#include "platform/remote_config_client.h"

namespace platform {

class HttpRemoteConfig : public RemoteConfigClient {
 public:
  HttpRemoteConfig();
  ~HttpRemoteConfig() override;

  ConfigSettings configSettings() const override { return settings_; }
  void SetConfigSettings(ConfigSettings s, eng::AliveToken owner,
                         std::function<void()> then) override;
  void Fetch(eng::AliveToken owner, std::function<void()> then) override;
  void Activate(eng::AliveToken owner, std::function<void(bool)> then) override;
  FetchInfo lastFetchInfo() const override { return lastFetch_; }

  std::vector<std::string> Keys() const override;
  std::optional<std::string> GetString(const std::string& key) const override;

 private:
  struct Waiter {
    eng::AliveToken owner;
    std::function<void()> then;
  };
  // A fetched body as the worker parsed it.
  struct Parsed {
    std::optional<ConfigTemplate> tmpl;
    std::string why;
  };
  // Main thread, from the worker's post.
  void OnFetched(HttpFetchResult result, Parsed parsed);
  void Finish(LastFetchStatus status, std::string reason);

  ConfigSettings settings_;
  FetchInfo lastFetch_;
  std::optional<ConfigTemplate> fetched_;  // waiting for Activate
  ConfigTemplate active_;
  bool fetching_ = false;
  std::vector<Waiter> waiters_;
  std::optional<std::chrono::steady_clock::time_point> lastSuccess_;
  // Posted work checks this, so a client replaced meanwhile is never touched.
  eng::AliveToken alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
