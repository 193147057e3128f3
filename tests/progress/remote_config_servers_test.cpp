// The shipped HTTP client against servers that misbehave: every launch ends
// its load within the client's deadline, with the fetched values or the
// cached ones, and says why in the fetch record.
#include "remote_load_fixture.h"

namespace {

using Mode = test_support::LoopbackHttpServer::Mode;

// An empty reason matches any failure text, since find("") succeeds at position 0, so the https
// row only requires that the fetch fails. The server_error row carries a valid body on purpose: a
// client that applied its 800 despite status 500 would miss the expected cached 650.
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

class BadServerTest : public RemoteLoadTest, public ::testing::WithParamInterface<ServerCase> {};

TEST_P(BadServerTest, LoadEndsWithTheRightValues) {
  LaunchAgainst(GetParam());
}

// The row's name becomes the test's suffix, so names must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Server, BadServerTest, ::testing::ValuesIn(kServerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteLoadTest, PlainHttpToAnotherHostIsRefusedBeforeAnyRequest) {
  platform::SetRemoteConfigUrl("http://config.example.com/template.json");
  // 650 differs from the built-in 500, so finding it after the load shows that the cached value
  // was applied.
  prefs().SetInt("rc_StartCoin", 650);
  RemoteConfig* rc = Launch();
  EXPECT_EQ(FirebaseSDK::firebaseStatus, FirebaseStatus::FAILED);
  EXPECT_EQ(rc->StartCoin, 650);
  // A failed status could also come from an unreachable host; this message tells the refusal
  // apart.
  EXPECT_TRUE(Logged("plain HTTP is only accepted on this machine"));
}

}  // namespace
