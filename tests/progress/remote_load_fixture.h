// Fixture of the settings-load tests: the shipped HTTP client against a
// loopback server, the readiness check and the settings object created as
// the loading scene creates them, frames run until the load ends.
#pragma once
#include <chrono>
#include <thread>

#include "platform/cloud_endpoint.h"
#include "platform/http_remote_config.h"
#include "progress/firebase_sdk.h"
#include "progress_fixture.h"
#include "tests/support/loopback_http_server.h"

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

  test_support::LoopbackHttpServer server;
};
