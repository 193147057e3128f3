// Soak: the bot plays level after level in the sanitized build. The run must
// end clean (no sanitizer report, no leak at exit, no error line) and its
// memory must stay flat: resident size, the analytics journal and the log
// file may grow by a small amount per level, never more.
// FC_SOAK_LEVELS sets the levels for a long run by hand (200 in the README).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/app/run_game.h"
#include "tests/support/error_lines.h"

namespace {

using testing_app::SpawnGame;
using testing_app::TempDir;

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

int CountLevels(const std::string& out) {
  int n = 0;
  for (size_t at = 0; (at = out.find("level ", at)) != std::string::npos; ++at)
    if (at == 0 || out[at - 1] == '\n') ++n;
  return n;
}

long ResidentKb(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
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

struct Sample {
  int level;
  long rssKb, eventsBytes, logBytes;
};

TEST(BotSoak, LevelsPlayCleanWithFlatMemory) {
  const int levels = SoakLevels();
  TempDir dir;
  const std::string data = dir.File("data"), out = dir.File("out");
  std::filesystem::create_directories(out);
  // A small quarantine keeps freed memory from looking like growth.
  setenv("ASAN_OPTIONS", "detect_leaks=1:quarantine_size_mb=8", 1);
  int pid = SpawnGame({"--headless", "--bot", "--levels", std::to_string(levels), "--seed", "3",
                       "--data-dir", data},
                      out);
  ASSERT_GT(pid, 0);
  std::vector<Sample> samples;  // one when each level is won
  int status = 0;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(5 + levels / 2);
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > limit) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      FAIL() << "the bot did not finish " << levels << " levels in time";
    }
    const int won = CountLevels(Slurp(out + "/stdout"));
    if (won > static_cast<int>(samples.size()))
      samples.push_back({won, ResidentKb(pid), FileBytes(data + "/events.jsonl"),
                         FileBytes(data + "/fuseclash.log")});
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  const std::string err = Slurp(out + "/stderr");
  ASSERT_TRUE(WIFEXITED(status)) << err;
  EXPECT_EQ(WEXITSTATUS(status), 0) << err;
  test_support::ExpectErrorLines(err);
  for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
    EXPECT_EQ(err.find(report), std::string::npos) << err;
  EXPECT_EQ(CountLevels(Slurp(out + "/stdout")), levels);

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
