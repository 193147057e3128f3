// Workers log (network, ad callbacks) while the main thread changes the log's
// settings and drains its capture: no line is lost, torn or reordered.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace {

TEST(LogThreads, LinesFromWorkersAreAllCapturedWhileSettingsChange) {
  eng::Log::SetQuiet(true);
  eng::Log::SetCapture(true);
  constexpr int kThreads = 3, kEach = 500;
  std::atomic<int> finished{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) eng::LogInfo("worker", "{} line {}", t, i);
      ++finished;
    });
  std::vector<eng::LogLine> got;
  for (int n = 0; finished < kThreads; ++n) {
    // Info lines stay off stderr at either level, quiet or not.
    eng::Log::SetMinLevel(n % 2 ? eng::LogLevel::Warning : eng::LogLevel::Error);
    eng::Log::SetQuiet(n % 3 == 0);
    for (auto& l : eng::Log::TakeCaptured()) got.push_back(std::move(l));
  }
  for (auto& w : workers) w.join();
  for (auto& l : eng::Log::TakeCaptured()) got.push_back(std::move(l));
  eng::Log::SetCapture(false);
  eng::Log::SetMinLevel(eng::LogLevel::Info);
  eng::Log::SetQuiet(false);

  std::vector<int> next(kThreads, 0);
  for (const auto& l : got) {
    int t = -1, i = -1;
    ASSERT_EQ(std::sscanf(l.text.c_str(), "%d line %d", &t, &i), 2) << l.text;
    ASSERT_EQ(l.channel.name(), "worker");
    ASSERT_TRUE(t >= 0 && t < kThreads) << l.text;
    ASSERT_EQ(i, next[t]++) << l.text;
    EXPECT_EQ(l.level, eng::LogLevel::Info);
  }
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], kEach) << "worker " << t;
}

}  // namespace
