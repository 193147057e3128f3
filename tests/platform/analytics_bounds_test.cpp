// A long session's analytics stay bounded: the newest events in memory, the
// journal moved aside once it is large, no event torn by the move.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "platform/desktop/analytics_desktop.h"

namespace {

namespace fs = std::filesystem;
using platform::DesktopAnalytics;

TEST(DesktopAnalyticsBounds, KeepsTheNewestEventsAndMovesALargeJournalAside) {
  std::string dir = (fs::temp_directory_path() / "fc_analytics_XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::string file = dir + "/events.jsonl";
  eng::Log::SetQuiet(true);
  {
    DesktopAnalytics client(file);
    const std::string pad(1000, 'x');
    // Enough to pass the journal limit once.
    const int n = static_cast<int>(DesktopAnalytics::kMaxJournalBytes / 1000) + 100;
    for (int i = 0; i < n; ++i)
      client.LogEvent("level_end", {platform::AnalyticsParam::Int("i", i),
                                    platform::AnalyticsParam::Text("pad", pad)});
    auto kept = client.events();
    ASSERT_EQ(kept.size(), DesktopAnalytics::kMaxKeptEvents);
    EXPECT_EQ(std::get<int64_t>(kept.back().params.front().value), n - 1);
    EXPECT_EQ(std::get<int64_t>(kept.front().params.front().value),
              n - static_cast<int>(DesktopAnalytics::kMaxKeptEvents));
    ASSERT_TRUE(fs::exists(file + ".1"));
    EXPECT_LE(fs::file_size(file), static_cast<uintmax_t>(DesktopAnalytics::kMaxJournalBytes));
    // Both files together hold every event, each line whole.
    int lines = 0;
    for (const std::string& f : {file + ".1", file}) {
      std::ifstream in(f);
      for (std::string line; std::getline(in, line); ++lines)
        ASSERT_TRUE(eng::ParseJson(line).ok()) << line.substr(0, 80);
    }
    EXPECT_EQ(lines, n);
  }
  eng::Log::SetQuiet(false);
  fs::remove_all(dir);
}

}  // namespace
