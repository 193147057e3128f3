// Soak: the bot plays level after level in the sanitized build. The run must
// end clean (no sanitizer report, no leak at exit, no error line) and stay
// flat: resident size, the analytics journal and the log file may grow by a
// small amount per level, scene objects not at all once the popups of a level
// are gone, and no pool may grow past the size the scene gave it.
// FC_SOAK_LEVELS sets the levels for a long run by hand (200 in the README).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "tests/app/run_game.h"
#include "tests/support/child_process.h"
#include "tests/support/error_lines.h"

namespace {

using test_support::ReadText;
using testing_app::TempDir;

int CountLevels(const std::string& out) {
  int n = 0;
  for (size_t at = 0; (at = out.find("level ", at)) != std::string::npos; ++at)
    if (at == 0 || out[at - 1] == '\n') ++n;
  return n;
}

long FileBytes(const std::string& path) {
  std::error_code ec;
  auto n = std::filesystem::file_size(path, ec);
  return ec ? 0 : static_cast<long>(n);
}

int SoakLevels() {
  const char* v = std::getenv("FC_SOAK_LEVELS");
  const int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : 6;
}

// A new-card popup or the rating prompt may still be open at a level's end.
constexpr long long kPopupObjects = 400;
// What the fewest objects of a level may drift by over the whole run.
constexpr long long kSteadyDrift = 16;

struct Sample {
  int level;
  long rssKb, eventsBytes, logBytes;
};

struct Objects {
  long long live = 0;
  int pooled = 0, lent = 0;  // made by every pool, of them in use
};

// Per won level ("level N" dumps): scene objects, and no pool above its size.
std::vector<Objects> ExpectObjectsFlat(const std::vector<eng::Json>& dumps, int levels) {
  std::vector<Objects> seen;
  std::vector<long long> live;
  for (const eng::Json& d : dumps) {
    const std::string label = d["label"].get<std::string>();
    if (label.rfind("level ", 0) != 0) continue;
    const eng::Json& objects = d["objects"];
    live.push_back(objects["live"].get<long long>());
    Objects& o = seen.emplace_back();
    o.live = live.back();
    for (auto p = objects["pools"].begin(); p != objects["pools"].end(); ++p) {
      const eng::Json& pool = p.value();
      o.pooled += pool["total"].get<int>();
      o.lent += pool["inUse"].get<int>();
      EXPECT_LE(pool["total"].get<int>(), pool["size"].get<int>())
          << label << ": pool " << p.key() << " grew past its size " << pool.dump();
      EXPECT_EQ(pool["free"].get<int>() + pool["inUse"].get<int>(), pool["total"].get<int>())
          << label << ": pool " << p.key() << " " << pool.dump();
    }
  }
  EXPECT_EQ(static_cast<int>(live.size()), levels) << "one dump per won level";
  if (live.size() < 2) {
    ADD_FAILURE() << "too few level dumps to compare";
    return seen;
  }
  const long long baseline = live[0];
  for (size_t i = 0; i < live.size(); ++i)
    EXPECT_LE(live[i], baseline + kPopupObjects) << "level " << i + 1 << ": scene objects grow";
  // Popups come and go; the quiet levels of the second half hold no more than
  // those of the first.
  const auto half = live.begin() + static_cast<std::ptrdiff_t>(live.size() / 2);
  const long long firstMin = *std::min_element(live.begin(), half);
  const long long secondMin = *std::min_element(half, live.end());
  EXPECT_LE(secondMin, firstMin + kSteadyDrift) << "scene objects grow level by level";
  std::printf(
      "soak: scene objects %lld at level 1, fewest %lld / %lld in the first / second half, "
      "most %lld\n",
      baseline, firstMin, secondMin, *std::max_element(live.begin(), live.end()));
  return seen;
}

TEST(BotSoak, LevelsPlayCleanWithFlatMemory) {
  const int levels = SoakLevels();
  TempDir dir;
  const std::string data = dir.File("data"), out = dir.File("out"), dumps = dir.File("dump.jsonl");
  std::filesystem::create_directories(out);
  // A small quarantine keeps freed memory from looking like growth.
  setenv("ASAN_OPTIONS", "detect_leaks=1:quarantine_size_mb=8", 1);
  const int pid = testing_app::SpawnGame({"--headless", "--bot", "--levels", std::to_string(levels),
                                          "--seed", "3", "--data-dir", data, "--dump-state", dumps},
                                         out);
  ASSERT_GT(pid, 0);
  std::vector<Sample> samples;  // one when each level is won
  std::optional<int> exitCode;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(5 + levels / 2);
  while (!(exitCode = testing_app::PollGame(pid))) {
    if (std::chrono::steady_clock::now() > limit) {
      testing_app::KillGame(pid);
      FAIL() << "the bot did not finish " << levels << " levels in time";
    }
    const int won = CountLevels(ReadText(out + "/stdout"));
    if (won > static_cast<int>(samples.size()))
      samples.push_back({won, testing_app::ResidentKb(pid), FileBytes(data + "/events.jsonl"),
                         FileBytes(data + "/fuseclash.log")});
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  const std::string err = ReadText(out + "/stderr");
  EXPECT_EQ(*exitCode, 0) << err;
  test_support::ExpectErrorLines(err);
  for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
    EXPECT_EQ(err.find(report), std::string::npos) << err;
  EXPECT_EQ(CountLevels(ReadText(out + "/stdout")), levels);
  const std::vector<Objects> objects = ExpectObjectsFlat(testing_app::ReadDumps(dumps), levels);
  // A few rows for the record: every quarter of the run.
  const int every = std::max(1, levels / 4);
  for (const Sample& s : samples)
    if (s.level % every == 0 && s.level <= static_cast<int>(objects.size())) {
      const Objects& o = objects[static_cast<size_t>(s.level - 1)];
      std::printf(
          "soak level %d: resident %ld KB, events.jsonl %ld B, log %ld B, scene objects %lld, "
          "pooled %d (%d in use)\n",
          s.level, s.rssKb, s.eventsBytes, s.logBytes, o.live, o.pooled, o.lent);
    }

  // Growth from the second level on (the first one warms caches and pools).
  ASSERT_GE(samples.size(), 3u);
  const Sample &from = samples[1], &to = samples.back();
  const double span = to.level - from.level;
  const double rssPerLevel = (to.rssKb - from.rssKb) / span;
  const double eventsPerLevel = (to.eventsBytes - from.eventsBytes) / span;
  const double logPerLevel = (to.logBytes - from.logBytes) / span;
  std::printf(
      "soak: %d levels, resident %ld -> %ld KB (%.0f KB a level), events.jsonl %.0f B a "
      "level, log %.0f B a level\n",
      levels, from.rssKb, to.rssKb, rssPerLevel, eventsPerLevel, logPerLevel);
  EXPECT_LT(rssPerLevel, 2048) << "resident memory grows with every level";
  EXPECT_LT(eventsPerLevel, 16 * 1024) << "the analytics journal grows fast";
  EXPECT_LT(logPerLevel, 64 * 1024) << "the log file grows fast";
}

}  // namespace
