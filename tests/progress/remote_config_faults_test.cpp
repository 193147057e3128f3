// More ways a settings server goes wrong, against the shipped client: huge
// templates, a connection cut mid-body, a redirect loop and a certificate
// nobody vouches for. The load always ends within the fetch deadline, with
// the fetched values or the cached ones.
#include <httplib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "remote_load_fixture.h"

namespace {

using Mode = test_support::LoopbackHttpServer::Mode;

std::string ManyKeys(int n) {
  std::string t = "{";
  for (int i = 0; i < n; ++i)
    t += "\"Tuning" + std::to_string(i) + "\": \"" + std::to_string(i) + "\", ";
  return t + R"("StartCoin": "800"})";
}

std::string HugeValues(size_t each, int count) {
  std::string t = "{";
  for (int i = 0; i < count; ++i)
    t += "\"Blob" + std::to_string(i) + "\": \"" + std::string(each, 'x') + "\", ";
  // A string setting of the game takes a long value too.
  return t + "\"IdAOAADR\": \"" + std::string(each, 'y') + R"(", "StartCoin": "800"})";
}

const ServerCase kFaultCases[] = {
    {"five_thousand_keys", Mode::Respond, 200, ManyKeys(5000), "", true, ""},
    {"values_of_200_kb", Mode::Respond, 200, HugeValues(200 * 1024, 3), "", true, ""},
    {"one_value_over_the_limit", Mode::Respond, 200, HugeValues(1100 * 1024, 1), "", false,
     "larger than"},
    {"closes_mid_body", Mode::CloseMidBody, 200, R"({"StartCoin": "800", "LvShowRate": "3"})", "",
     false, ""},
    {"redirect_loop", Mode::RedirectLoop, 200, "", "", false, "302"},
};

class ServerFaultTest : public RemoteLoadTest, public ::testing::WithParamInterface<ServerCase> {};

TEST_P(ServerFaultTest, LoadEndsInTimeWithFetchedOrCachedValues) {
  const ServerCase& c = GetParam();
  LaunchAgainst(c);
  if (HasFatalFailure()) return;
  if (c.mode == Mode::RedirectLoop) {
    EXPECT_EQ(server.requests(), 1) << "followed a redirect";
  }
}

INSTANTIATE_TEST_SUITE_P(Server, ServerFaultTest, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An HTTPS server on loopback with a certificate it signed itself: the client
// must refuse it (the system's authorities vouch for it not), and the launch
// goes on with the cache.
TEST_F(RemoteLoadTest, SelfSignedCertificateOnLoopbackIsRefused) {
  char pattern[] = "/tmp/fc_tls_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern, cert = dir + "/cert.pem", key = dir + "/key.pem";
  const std::string cmd =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
      " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
      key + "' -out '" + cert + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "openssl could not make a certificate";
  httplib::SSLServer tls(cert.c_str(), key.c_str());
  ASSERT_TRUE(tls.is_valid());
  std::atomic<int> served{0};
  tls.Get("/", [&](const httplib::Request&, httplib::Response& res) {
    ++served;
    res.set_content(R"({"StartCoin": "800"})", "application/json");
  });
  const int port = tls.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread listener([&] { tls.listen_after_bind(); });
  for (int i = 0; i < 500 && !tls.is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  platform::SetRemoteConfigUrl("https://127.0.0.1:" + std::to_string(port) + "/");
  prefs().SetInt("rc_StartCoin", 650);

  RemoteConfig* rc = Launch();
  tls.stop();
  listener.join();
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(rc->IsLoaded());
  const platform::FetchInfo info = LastFetch();
  EXPECT_EQ(info.status, platform::LastFetchStatus::Failure);
  EXPECT_NE(info.failureReason.find("certificate"), std::string::npos) << info.failureReason;
  EXPECT_EQ(served.load(), 0) << "a request went through an unchecked certificate";
  EXPECT_EQ(rc->StartCoin, 650);
  EXPECT_EQ(prefs().GetInt("rc_StartCoin"), 650);
}

}  // namespace
