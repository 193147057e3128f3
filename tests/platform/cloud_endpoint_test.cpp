// Endpoint rules and the template format of the remote-settings client.
#include "platform/cloud_endpoint.h"

#include <gtest/gtest.h>

#include "platform/config_template.h"

namespace {

// Runs tables of inputs through the endpoint parser, the URL masker, the settings template parser
// and the two number readers, and compares what comes back with the expectation stored in the same
// row. Parsers that can refuse return an empty optional and put their reason in a string argument,
// so the tests check both the verdict and the reason. The masker is tied to the parser: its output
// is parsed again and must meet the same fate as the raw URL. The tests share no state and can run
// in any order.
struct EndpointCase {
  const char* url;
  bool ok;
  const char* origin;  // when ok
  const char* path;
};

TEST(CloudEndpoint, HttpsAnywherePlainHttpOnLoopbackOnly) {
  const EndpointCase cases[] = {
      {"https://config.example.com/t.json", true, "https://config.example.com:443", "/t.json"},
      {"HTTPS://config.example.com", true, "https://config.example.com:443", "/"},
      {"https://config.example.com:8443/a?x=1", true, "https://config.example.com:8443", "/a?x=1"},
      {"http://127.0.0.1:8765/", true, "http://127.0.0.1:8765", "/"},
      {"http://localhost:8765/t", true, "http://localhost:8765", "/t"},
      {"http://127.2.3.4/", true, "http://127.2.3.4:80", "/"},
      {"http://[::1]:9000/", true, "http://[::1]:9000", "/"},
      {"http://config.example.com/t.json", false, "", ""},
      {"http://10.0.0.2:8765/", false, "", ""},
      {"http://127.0.0.1.example.com/", false, "", ""},
      {"http://1270.0.0.1/", false, "", ""},
      {"ftp://127.0.0.1/", false, "", ""},
      {"file:///etc/passwd", false, "", ""},
      {"https://user:pw@config.example.com/", false, "", ""},
      {"https://config.example.com:0/", false, "", ""},
      {"https://config.example.com:99999/", false, "", ""},
      {"https://config.example.com:/", false, "", ""},
      {"https:///t.json", false, "", ""},
      {"https://exa mple.com/", false, "", ""},
      {"", false, "", ""},
  };
  for (const auto& c : cases) {
    std::string why;
    auto ep = platform::ParseEndpoint(c.url, why);
    EXPECT_EQ(ep.has_value(), c.ok) << c.url << ": " << why;
    // Stops before the dereferences below, since reading an empty optional is undefined. A refused
    // URL must also have said why.
    if (!ep || !c.ok) {
      if (!c.ok) {
        EXPECT_FALSE(why.empty()) << c.url;
      }
      continue;
    }
    EXPECT_EQ(ep->origin(), c.origin) << c.url;
    EXPECT_EQ(ep->path, c.path) << c.url;
  }
}

// What may leave the process of an endpoint URL: no password, no token, and
// a URL refused for its credentials is refused the same when masked.
TEST(CloudEndpoint, MaskedUrlHidesCredentialsAndQuery) {
  // User info is hidden up to the last @ of the host part, so a@b@h leaves only h. A query hides
  // the fragment behind it too, and a lone fragment keeps its # sign.
  const std::pair<const char*, const char*> cases[] = {
      {"https://config.example.com/t.json", "https://config.example.com/t.json"},
      {"https://me:pw@config.example.com/t", "https://****@config.example.com/t"},
      {"https://config.example.com/t?token=abc&x=1", "https://config.example.com/t?****"},
      {"https://a@b@h:8443?k=v#frag", "https://****@h:8443?****"},
      {"http://127.0.0.1:8765/#secret", "http://127.0.0.1:8765/#****"},
      {"not a url?pw", "not a url?****"},
      {"", ""},
  };
  for (const auto& [url, masked] : cases) {
    EXPECT_EQ(platform::MaskedUrl(url), masked) << url;
    std::string why, maskedWhy;
    // The mask must stay parseable in the same way: the **** before the @ still counts as
    // credentials, so both forms are refused with the same words.
    EXPECT_EQ(platform::ParseEndpoint(url, why).has_value(),
              platform::ParseEndpoint(masked, maskedWhy).has_value())
        << url;
    EXPECT_EQ(why, maskedWhy) << url;
  }
}

TEST(ConfigTemplate, ValuesAsTextInDocumentOrder) {
  std::string why;
  auto t = platform::ParseConfigTemplate(
      R"({"b": "text", "a": 45, "c": 2.5, "d": true, "e": null, "AdSettings": {"_x": 1}})", why);
  ASSERT_TRUE(t) << why;
  using V = std::vector<std::pair<std::string, std::string>>;
  // Null entries are left out instead of becoming empty text, and a nested object comes back as
  // compact JSON. The list keeps b before a, which a sorted map would not.
  EXPECT_EQ(
      t->values,
      (V{{"b", "text"}, {"a", "45"}, {"c", "2.5"}, {"d", "true"}, {"AdSettings", "{\"_x\":1}"}}));
}

TEST(ConfigTemplate, RefusesWhatIsNoTemplate) {
  // The last row is well-formed JSON whose value alone fills the limit, so the few bytes around it
  // push the text over and size is the only ground for refusal.
  const std::pair<std::string, const char*> bad[] = {
      {"", "not JSON"},
      {"{\"a\": ", "not JSON"},
      {"[1, 2]", "not a JSON object"},
      {"\"text\"", "not a JSON object"},
      {"{\"a\": \"" + std::string(platform::kMaxTemplateBytes, 'x') + "\"}", "limit"},
  };
  for (const auto& [text, reason] : bad) {
    std::string why;
    EXPECT_FALSE(platform::ParseConfigTemplate(text, why)) << text.substr(0, 20);
    EXPECT_NE(why.find(reason), std::string::npos) << why;
  }
}

TEST(ConfigTemplate, NumericReads) {
  // The integer read takes plain digits with an optional sign, so 1e3 is a number but no integer.
  // Twenty nines overflow int64_t yet still read as 1e20, and 1e999 is refused instead of turning
  // into infinity.
  const std::tuple<const char*, std::optional<double>, std::optional<int64_t>> cases[] = {
      {"800", 800.0, 800},
      {" 42 ", 42.0, 42},
      {"+7", 7.0, 7},
      {"-3", -3.0, -3},
      {"2.5", 2.5, std::nullopt},
      {"1e3", 1000.0, std::nullopt},
      {"9223372036854775807", 9223372036854775807.0, INT64_MAX},
      {"99999999999999999999", 1e20, std::nullopt},
      {"abc", std::nullopt, std::nullopt},
      {"12abc", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"nan", std::nullopt, std::nullopt},
      {"inf", std::nullopt, std::nullopt},
      {"1e999", std::nullopt, std::nullopt},
      {"+-5", std::nullopt, std::nullopt},
  };
  for (const auto& [text, d, n] : cases) {
    EXPECT_EQ(platform::ParseDecimal(text), d) << text;
    EXPECT_EQ(platform::ParseInteger(text), n) << text;
  }
}

}  // namespace
