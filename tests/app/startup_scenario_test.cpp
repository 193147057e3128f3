// Start-up against the local config server, as a designer runs it: a fresh
// install takes the served values (and caches them), a later launch with the
// server down starts from the cache. Also the server's reload of its file.
#include <gtest/gtest.h>
#include <httplib.h>

#include "tests/app/config_server.h"
#include "tests/app/run_game.h"
#include "tests/support/child_process.h"
#include "tools/config_server/template_file.h"

namespace {

using testing_app::ConfigServer;
using testing_app::ReadDumps;
using testing_app::RunGame;
using testing_app::TempDir;

// Loading takes a varying number of frames, so the script waits for the scene by name and only
// then counts three frames before the dump.
const char* kScript = R"({"steps": [{"until": "scene GamePlay", "timeout": 30}, {"frames": 3},
                                    {"dump": "play"}]})";

// Launches that share `dir` also share its data directory, which is how the second launch finds
// what the first one cached. `name` only keeps their scripts and dumps apart.
eng::Json PlayDump(const TempDir& dir, const std::string& url, const std::string& name) {
  auto r = RunGame({"--headless", "--data-dir", dir.File("data"), "--seed", "4", "--remote-config",
                    url, "--script", dir.Write(name + ".json", kScript), "--dump-state",
                    dir.File(name + ".jsonl")});
  // Not an ASSERT: after a bad exit the dumps are still read, and their error lines help to
  // explain it.
  EXPECT_EQ(r.exitCode, 0) << r.err;
  for (auto& d : ReadDumps(dir.File(name + ".jsonl"))) {
    // The log of each dump up to and including "play" is checked.
    for (auto& l : d["log"]) EXPECT_NE(l["level"], "error") << l["text"];
    if (d["label"] == "play") return d;
  }
  ADD_FAILURE() << "no play dump";
  // A null value, which the callers' is_object() assertion catches before they index into it.
  return {};
}

TEST(StartUpScenario, FreshInstallTakesServedValuesThenTheCacheWhenTheServerIsDown) {
  TempDir dir;
  // The values are strings, as served; the game has to turn them into numbers. "Unknown" is there
  // to show that a key the game has no setting for is dropped.
  const std::string tmpl =
      dir.Write("template.json", R"({"StartCoin": "800", "LvShowRate": "3", "Unknown": "1"})");
  ConfigServer server(tmpl, dir.File("server.out"));
  ASSERT_GT(server.port(), 0) << test_support::ReadText(dir.File("server.out.err"));
  // Taken while the server runs, so the second launch asks the very same address after the stop.
  const std::string url = server.url();

  eng::Json first = PlayDump(dir, url, "first");
  ASSERT_TRUE(first.is_object());
  EXPECT_EQ(first["scene"], "GamePlay");
  EXPECT_EQ(first["battle"]["coin"], 800);
  // The served string "800" is cached as the int 800, under the key with "rc_" in front.
  EXPECT_EQ(first["prefs"]["rc_StartCoin"], (eng::Json{{"type", "int"}, {"value", 800}}));
  EXPECT_EQ(first["prefs"]["rc_LvShowRate"]["value"], 3);
  // This key is not in the template, so its entry shows that settings the server leaves out are
  // cached as well, with their own type.
  EXPECT_EQ(first["prefs"]["rc_CoinSpawnRatio"]["type"], "float");
  EXPECT_EQ(first["config"]["loaded"], true);
  EXPECT_EQ(first["config"]["firebaseStatus"], "READY");
  EXPECT_EQ(first["config"]["lastFetch"]["status"], "Success");
  EXPECT_EQ(first["config"]["settings"]["StartCoin"], 800);
  EXPECT_FALSE(first["config"]["settings"].contains("Unknown"));

  // Must come after the first launch, which fills the cache, and before the second, which has to
  // do without the server.
  server.Stop();
  eng::Json second = PlayDump(dir, url, "second");
  ASSERT_TRUE(second.is_object());
  EXPECT_EQ(second["scene"], "GamePlay");
  EXPECT_EQ(second["config"]["lastFetch"]["status"], "Failure");
  // The reason must speak of connecting, so a fetch that failed in some other way does not pass.
  EXPECT_NE(second["config"]["lastFetch"]["reason"].get<std::string>().find("connect"),
            std::string::npos);
  // Equal to the served values although the fetch failed, so they come from the first launch's
  // cache.
  EXPECT_EQ(second["config"]["settings"]["StartCoin"], 800);
  EXPECT_EQ(second["config"]["settings"]["LvShowRate"], 3);
  EXPECT_EQ(second["battle"]["coin"], 800);  // granted once, on the first start
}

TEST(StartUpScenario, RemoteConfigFlagRefusesPlainHttpToAnotherHost) {
  auto r = RunGame({"--headless", "--remote-config", "http://config.example.com/t.json"});
  // 2 is the code for refused arguments; a script that fails while running gives 3, as in the next
  // test.
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("plain HTTP"), std::string::npos) << r.err;
}

TEST(StartUpScenario, UntilSceneFailsOnAnUnknownSceneAndOnItsWallClockLimit) {
  TempDir dir;
  // The expected text has to be passed in, as RunGame fails the test on an error line nobody
  // announced.
  auto unknown = RunGame({"--headless", "--data-dir", dir.File("data"), "--script",
                          dir.Write("a.json", R"({"steps": [{"until": "scene Nowhere"}]})")},
                         {"until: no scene 'Nowhere'"});
  EXPECT_EQ(unknown.exitCode, 3);
  EXPECT_NE(unknown.err.find("no scene 'Nowhere'"), std::string::npos) << unknown.err;
  // The demo scene never becomes the play scene; half a second of wall clock.
  auto late =
      RunGame({"--headless", "--scene", "Demo", "--data-dir", dir.File("data"), "--script",
               dir.Write("b.json", R"({"steps": [{"until": "scene GamePlay", "timeout": 0.5}]})")},
              {"not running after 0.5 s (wall clock)"});
  EXPECT_EQ(late.exitCode, 3);
  EXPECT_NE(late.err.find("wall clock"), std::string::npos) << late.err;
}

TEST(ConfigServerFile, ReloadsWhenChangedAndKeepsTheLastGoodTemplate) {
  TempDir dir;
  const std::string path = dir.Write("t.json", R"({"StartCoin": "800"})");
  config_server::TemplateFile file(path);
  EXPECT_EQ(file.Current(), R"({"StartCoin": "800"})");
  dir.Write("t.json", R"({"StartCoin": "1200", "LvShowRate": "4"})");
  // Nothing waits between the write and this call, so a change must be seen by the very next
  // Current().
  EXPECT_EQ(file.Current(), R"({"StartCoin": "1200", "LvShowRate": "4"})");
  dir.Write("t.json", R"({"StartCoin": )");  // a save half-way through an edit
  // The cut text is not valid JSON, so the template before it stays in use.
  EXPECT_EQ(file.Current(), R"({"StartCoin": "1200", "LvShowRate": "4"})");
  std::filesystem::remove(path);
  // A deleted file counts like a broken one; the next good save below is picked up again.
  EXPECT_EQ(file.Current(), R"({"StartCoin": "1200", "LvShowRate": "4"})");
  dir.Write("t.json", R"({"StartCoin": "5"})");
  EXPECT_EQ(file.Current(), R"({"StartCoin": "5"})");

  config_server::TemplateFile never(dir.File("missing.json"));
  // With no good template ever read there is nothing to fall back on, so the result is empty.
  EXPECT_FALSE(never.Current());
}

// The web build's page, served on another port, may read the answer.
TEST(ConfigServerFile, AnswersWithCorsHeaders) {
  TempDir dir;
  ConfigServer server(dir.Write("t.json", R"({"StartCoin": "800"})"), dir.File("server.out"));
  ASSERT_GT(server.port(), 0);
  httplib::Client client("127.0.0.1", server.port());
  auto res = client.Get("/");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), "*");
}

}  // namespace
