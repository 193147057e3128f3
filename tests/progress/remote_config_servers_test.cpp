// The shipped HTTP client against servers that misbehave: every launch ends
// its load within the client's deadline, with the fetched values or the
// cached ones, and says why in the fetch record.
#include "engine/core/main_thread.h"
#include "remote_load_fixture.h"

namespace {

using Mode = test_support::LoopbackHttpServer::Mode;

struct ServerCase {
  const char* name;
  Mode mode;
  int status;
  const char* body;
  // Where the client is pointed: "" the server, else a URL pattern with {port}.
  const char* url;
  bool fetched;        // the template's StartCoin (800) is applied
  const char* reason;  // part of the failure reason
};

const ServerCase kServerCases[] = {
    {"good_template", Mode::Respond, 200, R"({"StartCoin": "800"})", "", true, ""},
    {"server_error", Mode::Respond, 500, R"({"StartCoin": "800"})", "", false, "HTTP status 500"},
    {"garbage", Mode::Respond, 200, "<html>hello</html>", "", false, "not JSON"},
    {"not_an_object", Mode::Respond, 200, R"(["StartCoin", 800])", "", false, "not a JSON object"},
    {"never_answers", Mode::Silent, 0, "", "", false, "no complete answer"},
    {"trickles_a_byte_a_second", Mode::Trickle, 0, "", "", false, "no complete answer"},
    {"fifty_megabytes_announced", Mode::HugeSized, 0, "", "", false, "larger than"},
    {"fifty_megabytes_unannounced", Mode::HugeUnsized, 0, "", "", false, "larger than"},
    {"closed_port", Mode::Respond, 200, "{}", "http://127.0.0.1:{closed}/", false, "connect"},
    {"https_to_a_plain_server", Mode::Respond, 200, R"({"StartCoin": "800"})",
     "https://127.0.0.1:{port}/", false, ""},
};

void PrintTo(const ServerCase& c, std::ostream* os) {
  *os << c.name;
}

class BadServerTest : public RemoteLoadTest, public ::testing::WithParamInterface<ServerCase> {};

std::string Fill(std::string pattern, const char* key, int value) {
  if (auto at = pattern.find(key); at != std::string::npos)
    pattern.replace(at, std::strlen(key), std::to_string(value));
  return pattern;
}

TEST_P(BadServerTest, LoadEndsWithTheRightValues) {
  const ServerCase& c = GetParam();
  server.Serve(c.status, c.body);
  if (c.mode != Mode::Respond) server.SetMode(c.mode);
  if (*c.url) {
    std::string url =
        Fill(Fill(c.url, "{port}", server.port()), "{closed}", test_support::ClosedLoopbackPort());
    platform::SetRemoteConfigUrl(url);
  }
  prefs().SetInt("rc_StartCoin", 650);  // from an earlier launch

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
    EXPECT_EQ(rc->StartCoin, 650);                   // the cached value
    EXPECT_EQ(prefs().GetInt("rc_StartCoin"), 650);  // and the cache is not rewritten
    EXPECT_FALSE(prefs().HasKey("rc_LvShowRate"));
  }
}

INSTANTIATE_TEST_SUITE_P(Server, BadServerTest, ::testing::ValuesIn(kServerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteLoadTest, PlainHttpToAnotherHostIsRefusedBeforeAnyRequest) {
  platform::SetRemoteConfigUrl("http://config.example.com/template.json");
  prefs().SetInt("rc_StartCoin", 650);
  RemoteConfig* rc = Launch();
  EXPECT_EQ(FirebaseSDK::firebaseStatus, FirebaseStatus::FAILED);
  EXPECT_EQ(rc->StartCoin, 650);
  EXPECT_TRUE(Logged("plain HTTP is only accepted on this machine"));
}

}  // namespace
