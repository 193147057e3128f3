// A settings template just under the size limit, of many short keys: parsed
// off the main thread and merged by lookups in constant time, so the play
// scene opens within the fetch deadline plus a second (wall clock), with the
// template applied.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/config_template.h"
#include "platform/remote_config_client.h"
#include "tests/app/run_game.h"
#include "tests/support/loopback_http_server.h"

namespace {

using testing_app::ReadDumps;
using testing_app::RunGame;
using testing_app::TempDir;

TEST(LargeTemplate, ManyKeysUnderTheLimitReachThePlaySceneInTime) {
  std::string tmpl = "{";
  int keys = 0;
  while (tmpl.size() + 64 < platform::kMaxTemplateBytes) tmpl += fmt::format("\"k{}\":1,", keys++);
  tmpl += R"("StartCoin":"800"})";
  ASSERT_LE(tmpl.size(), platform::kMaxTemplateBytes);
  ASSERT_GT(keys, 80000);
  test_support::LoopbackHttpServer server;
  server.Serve(200, tmpl);
  TempDir dir;
  const double limit = platform::kDefaultFetchTimeoutMs / 1000.0 + 1;
  const std::string script =
      dir.Write("s.json", fmt::format(R"({{"steps": [{{"until": "scene GamePlay", "timeout": {}}},
                                            {{"frames": 2}}, {{"dump": "play"}}]}})",
                                      limit));
  // Quiet on stderr: the line of ignored keys alone is 600 KB.
  auto r = RunGame({"--headless", "--log-level", "warning", "--data-dir", dir.File("data"),
                    "--remote-config", server.url(), "--script", script, "--dump-state",
                    dir.File("d.jsonl")});
  ASSERT_EQ(r.exitCode, 0) << r.err.substr(0, 4000);
  auto dumps = ReadDumps(dir.File("d.jsonl"));
  ASSERT_FALSE(dumps.empty());
  const eng::Json& play = dumps.back();
  EXPECT_EQ(play["scene"], "GamePlay");
  EXPECT_EQ(play["config"]["lastFetch"]["status"], "Success");
  EXPECT_EQ(play["config"]["settings"]["StartCoin"], 800);
}

}  // namespace
