// The analytics client hears from ad-network threads as well as the game's:
// every event arrives, whole, in one order in memory and in the file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "platform/desktop/analytics_desktop.h"

namespace {

namespace fs = std::filesystem;

TEST(DesktopAnalyticsThreads, EventsFromTwoThreadsArriveWholeInOneOrder) {
  std::string dir = (fs::temp_directory_path() / "fc_analytics_XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::string file = dir + "/events.jsonl";
  eng::Log::SetQuiet(true);  // one info line per event
  platform::DesktopAnalytics client(file);

  constexpr int kThreads = 2, kEach = 400;
  // Long enough that an unguarded append would tear lines.
  const std::string pad(300, 'x');
  std::atomic<int> started{0}, finished{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&, t] {
      ++started;
      while (started < kThreads) std::this_thread::yield();
      for (int i = 0; i < kEach; ++i) {
        using P = platform::AnalyticsParam;
        client.LogEvent("ad_paid_" + std::to_string(t), {P::Int("i", i), P::Text("pad", pad)});
      }
      ++finished;
    });
  // The state dump reads while the workers report.
  size_t seen = 0;
  bool shrank = false;
  while (finished < kThreads) {
    size_t now = client.events().size();
    shrank = shrank || now < seen;
    seen = now;
  }
  for (auto& w : workers) w.join();
  EXPECT_FALSE(shrank);
  eng::Log::SetQuiet(false);

  std::vector<std::pair<std::string, int64_t>> memory;
  for (const auto& e : client.events())
    memory.emplace_back(e.name, std::get<int64_t>(e.params.at(0).value));
  ASSERT_EQ(memory.size(), size_t(kThreads * kEach));
  std::vector<int64_t> next(kThreads, 0);
  for (const auto& [name, i] : memory) {
    int t = name.back() - '0';
    ASSERT_EQ(i, next[t]++) << name;  // each thread's events in its order
  }

  std::ifstream in(file);
  std::vector<std::pair<std::string, int64_t>> lines;
  for (std::string line; std::getline(in, line);) {
    eng::Json j = eng::Json::parse(line, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << "torn line: " << line.substr(0, 80);
    ASSERT_EQ(j["params"]["pad"], pad);
    lines.emplace_back(j["name"].get<std::string>(), j["params"]["i"].get<int64_t>());
  }
  EXPECT_EQ(lines, memory);
  fs::remove_all(dir);
}

}  // namespace
