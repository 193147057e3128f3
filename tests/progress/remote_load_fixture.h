// Fixture of the settings-load tests: the shipped HTTP client against a
// loopback server, the readiness check and the settings object created as
// the loading scene creates them, frames run until the load ends.
#pragma once
#include <chrono>
#include <cstring>
#include <ostream>
#include <string>
#include <thread>

#include "game/progress/firebase_sdk.h"
#include "platform/cloud_endpoint.h"
#include "platform/desktop/http_remote_config.h"
#include "progress_fixture.h"
#include "tests/support/loopback_http_server.h"

// A settings server that goes wrong one way, and what the launch ends with.
struct ServerCase {
  const char* name;
  test_support::LoopbackHttpServer::Mode mode;
  int status;
  std::string body;
  // Where the client is pointed: "" the server, else a URL pattern with
  // {port} (the server's) or {closed} (a port nothing listens on).
  const char* url;
  bool fetched;        // the template's StartCoin (800) is applied
  const char* reason;  // part of the failure reason
};

inline void PrintTo(const ServerCase& c, std::ostream* os) {
  *os << c.name;
}

class RemoteLoadTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    platform::RemoteConfigClient::Install(std::make_unique<platform::HttpRemoteConfig>());
    platform::SetRemoteConfigUrl(server.url());
  }
  void TearDown() override {
    platform::SetRemoteConfigUrl("");
    platform::RemoteConfigClient::Install(nullptr);
    ProgressTest::TearDown();
  }

  // The loading scene's first two objects; runs frames until the load ends.
  RemoteConfig* Launch() {
    eng::GameObject::Create("FirebaseSDK")->AddComponent<FirebaseSDK>();
    RemoteConfig* rc = MakeRemoteConfig();
    EXPECT_TRUE(RunUntil([&] { return rc->IsLoaded(); })) << "the load never ended";
    return rc;
  }
  // Frames until `done` (wall clock bounded: a hang fails instead of blocking).
  template <class F>
  bool RunUntil(F done, double seconds = 15) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Removes the objects of a launch, as the end of the process would.
  void EndLaunch() {
    if (RemoteConfig::instance) eng::GameObject::Destroy(&RemoteConfig::instance->gameObject());
    if (FirebaseSDK::instance) eng::GameObject::Destroy(&FirebaseSDK::instance->gameObject());
    Frames(1);
    platform::RemoteConfigClient::Install(std::make_unique<platform::HttpRemoteConfig>());
  }
  platform::FetchInfo LastFetch() {
    return platform::RemoteConfigClient::DefaultInstance().lastFetchInfo();
  }

  // A launch against the server of `c`, with StartCoin 650 cached by an
  // earlier launch: the load ends within the fetch deadline, with the
  // fetched values or the cached ones (the cache not rewritten).
  void LaunchAgainst(const ServerCase& c) {
    server.Serve(c.status, c.body);
    if (c.mode != test_support::LoopbackHttpServer::Mode::Respond) server.SetMode(c.mode);
    if (*c.url) {
      std::string url = c.url;
      auto fill = [&](const char* key, int value) {
        if (auto at = url.find(key); at != std::string::npos)
          url.replace(at, std::strlen(key), std::to_string(value));
      };
      fill("{port}", server.port());
      fill("{closed}", test_support::ClosedLoopbackPort());
      platform::SetRemoteConfigUrl(url);
    }
    prefs().SetInt("rc_StartCoin", 650);

    const auto start = std::chrono::steady_clock::now();
    RemoteConfig* rc = Launch();
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(rc->IsLoaded());
    // Not a speed check: a fetch that outlives its deadline would hold the loading screen.
    EXPECT_LT(took, platform::kDefaultFetchTimeoutMs / 1000.0 + 2.0);

    const platform::FetchInfo info = LastFetch();
    if (c.fetched) {
      EXPECT_EQ(info.status, platform::LastFetchStatus::Success) << info.failureReason;
      EXPECT_EQ(rc->StartCoin, 800);
      EXPECT_EQ(prefs().GetInt("rc_StartCoin"), 800);
    } else {
      EXPECT_EQ(info.status, platform::LastFetchStatus::Failure);
      EXPECT_NE(info.failureReason.find(c.reason), std::string::npos) << info.failureReason;
      EXPECT_EQ(rc->StartCoin, 650);
      EXPECT_EQ(prefs().GetInt("rc_StartCoin"), 650);
      EXPECT_FALSE(prefs().HasKey("rc_LvShowRate"));
    }
  }

  test_support::LoopbackHttpServer server;
};
