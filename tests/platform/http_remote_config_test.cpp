// The desktop remote-settings client on its own: fetch on a worker thread,
// continuation on the main thread bound to its owner, activate, typed reads,
// and the fetch record of a server that fails or never answers.
#include "platform/desktop/http_remote_config.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "platform/cloud_endpoint.h"
#include "tests/support/loopback_http_server.h"

namespace {

using Mode = test_support::LoopbackHttpServer::Mode;

// Drives a real remote-settings client against a loopback server, with an engine stepped by hand
// so that continuations posted to the main thread get to run. A test first scripts the server,
// then starts a fetch and steps frames until a flag or the fetch record shows the end. Fetched
// values become readable only after Activate, which is a separate step with its own continuation.
// The server, client, engine and owner object are new for every test, but the endpoint URL is set
// through a free function and has to be cleared afterwards.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetQuiet(true);
    engine_ = std::make_unique<eng::Engine>();
    owner_ = eng::GameObject::Create("owner");
    platform::SetRemoteConfigUrl(server.url());
  }
  void TearDown() override {
    // The URL is not held by the client member, so it would outlive this test if left set.
    platform::SetRemoteConfigUrl("");
    engine_.reset();
  }
  template <class F>
  bool RunUntil(F done, double seconds = 15) {
    // Frames have to be stepped here, because a continuation handed to the main thread would
    // otherwise wait forever. The short sleep leaves the fetch worker time to run, and the
    // deadline turns a lost answer into a false result instead of a hang.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      engine_->Step(1.f / 60.f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  eng::AliveToken owner() { return eng::OwnerOf(*owner_); }
  // One fetch to its end; the record it leaves.
  platform::FetchInfo FetchOnce() {
    bool done = false;
    client.Fetch(owner(), [&] { done = true; });
    // EXPECT and not ASSERT: the fatal form returns without a value, which a function returning
    // FetchInfo cannot do.
    EXPECT_TRUE(RunUntil([&] { return done; })) << "the fetch never answered";
    return client.lastFetchInfo();
  }

  test_support::LoopbackHttpServer server;
  platform::HttpRemoteConfig client;
  eng::GameObject* owner_ = nullptr;

 private:
  std::unique_ptr<eng::Engine> engine_;
};

TEST_F(HttpClientTest, OneFetchAtATimeAnswersEveryCaller) {
  server.Serve(200, R"({"StartCoin": "800", "Ratio": "1.5", "Name": "rex"})");
  // The delay keeps the first request in flight while the second Fetch is made, so the second
  // caller joins it: two answers, one request.
  server.SetDelay(std::chrono::milliseconds(100));
  int answers = 0;
  client.Fetch(owner(), [&] {
    EXPECT_TRUE(eng::OnMainThread());
    ++answers;
  });
  client.Fetch(owner(), [&] { ++answers; });
  ASSERT_TRUE(RunUntil([&] { return answers == 2; }));
  EXPECT_EQ(server.requests(), 1);
  EXPECT_EQ(client.lastFetchInfo().status, platform::LastFetchStatus::Success);
  // Nothing is active before Activate; afterwards the typed reads see it.
  EXPECT_FALSE(client.GetString("StartCoin"));
  bool changed = false, activated = false;
  client.Activate(owner(), [&](bool c) { changed = c, activated = true; });
  ASSERT_TRUE(RunUntil([&] { return activated; }));
  EXPECT_TRUE(changed);
  EXPECT_EQ(client.Keys(), (std::vector<std::string>{"StartCoin", "Ratio", "Name"}));
  EXPECT_EQ(client.GetLong("StartCoin"), 800);
  EXPECT_EQ(client.GetDouble("Ratio"), 1.5);
  EXPECT_FALSE(client.GetLong("Ratio"));  // not a whole number
  EXPECT_FALSE(client.GetDouble("Name"));
  EXPECT_EQ(client.GetString("Name"), "rex");
  EXPECT_FALSE(client.GetString("Missing"));
  // Activating again without a new fetch changes nothing.
  activated = false;
  // The flag passed to the continuation tells whether the active values changed, so it is true for
  // the first activation and false for this one.
  client.Activate(owner(), [&](bool c) { changed = c, activated = true; });
  ASSERT_TRUE(RunUntil([&] { return activated; }));
  EXPECT_FALSE(changed);
}

TEST_F(HttpClientTest, ContinuationOfAGoneOwnerIsDropped) {
  server.Serve(200, R"({"StartCoin": "800"})");
  server.SetDelay(std::chrono::milliseconds(100));
  bool ran = false;
  client.Fetch(owner(), [&] { ran = true; });
  // The owner goes while the server is still holding its answer back. Only the continuation is
  // tied to the owner, so the fetch itself still finishes and records Success. The wait has to
  // watch the status, as the callback can no longer signal anything.
  eng::GameObject::Destroy(owner_);
  ASSERT_TRUE(RunUntil(
      [&] { return client.lastFetchInfo().status != platform::LastFetchStatus::Pending; }));
  EXPECT_FALSE(ran);
  EXPECT_EQ(client.lastFetchInfo().status, platform::LastFetchStatus::Success);
}

TEST_F(HttpClientTest, MinimumIntervalKeepsTheLastTemplate) {
  server.Serve(200, R"({"StartCoin": "800"})");
  EXPECT_EQ(FetchOnce().status, platform::LastFetchStatus::Success);
  EXPECT_EQ(FetchOnce().status, platform::LastFetchStatus::Success);  // within the default 12 h
  EXPECT_EQ(server.requests(), 1);
  bool set = false;
  // The second setting is the minimum interval. At 0 the last template no longer satisfies a
  // fetch, so the next one reaches the server and the count goes from 1 to 2.
  client.SetConfigSettings({platform::kDefaultFetchTimeoutMs, 0}, owner(), [&] { set = true; });
  ASSERT_TRUE(RunUntil([&] { return set; }));
  EXPECT_EQ(client.configSettings().minimumFetchIntervalMs, 0u);
  FetchOnce();
  EXPECT_EQ(server.requests(), 2);
}

TEST_F(HttpClientTest, FailuresAreRecordedWithTheirReason) {
  const struct {
    Mode mode;
    int status;
    const char* body;
    const char* reason;
  } cases[] = {
      {Mode::Respond, 503, "{}", "HTTP status 503"},
      {Mode::Respond, 200, "{\"a\": ", "not JSON"},
      {Mode::HugeSized, 0, "", "larger than"},
      {Mode::Silent, 0, "", "no complete answer within 4000 ms"},
  };
  for (const auto& c : cases) {
    server.Serve(c.status, c.body);
    server.SetMode(c.mode);
    // No continuation is passed, and the loop goes on to fetch without waiting for one.
    client.SetConfigSettings({platform::kDefaultFetchTimeoutMs, 0}, owner(), nullptr);
    platform::FetchInfo info = FetchOnce();
    EXPECT_EQ(info.status, platform::LastFetchStatus::Failure) << c.reason;
    EXPECT_NE(info.failureReason.find(c.reason), std::string::npos) << info.failureReason;
  }
  // An empty URL means no endpoint, and the fetch must still answer, with a failure, or FetchOnce
  // would run into its deadline.
  platform::SetRemoteConfigUrl("");
  EXPECT_NE(FetchOnce().failureReason.find("no endpoint configured"), std::string::npos);
}

}  // namespace
