// SIGKILL at random moments of a headless play session, hundreds of times
// over one data directory: each next start must find a store it can use as
// it is. Coins finite, whole and never negative; the saved formation parses
// and places every record; the level never goes back; unlocks stay; the
// first-start coins are granted once; and nothing older than the last frame
// or so is lost (checked against the state dumps the child wrote before it
// died). Seeded, so a failing kill schedule can be replayed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "engine/prefs/prefs.h"
#include "progress/config_lv_design.h"
#include "tests/app/run_game.h"
#include "tests/support/error_lines.h"
#include "tests/support/loopback_http_server.h"

namespace {

using testing_app::SpawnGame;
using testing_app::TempDir;

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The play session: the daily gift of the run's own day, then purchases,
// merges, a fight and the claim, three times. A step that fails (a new-card
// popup over the buttons, a lost battle with no claim button) ends the run
// early with a "script step" error, which is fine here: the next run goes on.
std::string PlayScript(int day) {
  char clock[64];
  std::snprintf(clock, sizeof clock, "2024-%02d-%02d 10:00:00", 3 + day / 28, 1 + day % 28);
  std::string round = R"(
    {"press": "btnSpawnCharCoin"}, {"frames": 2}, {"dump": "bought"},
    {"press": "btnSpawnCharCoin"}, {"frames": 2}, {"dump": "bought"},
    {"drag_slot": {"from": 11, "to": 13}}, {"wait": 0.5}, {"dump": "merged"},
    {"drag_slot": {"from": 12, "to": 10}}, {"wait": 0.5}, {"dump": "merged"},
    {"fight": true}, {"until": "battle_end", "timeout": 120}, {"wait": 1.8}, {"dump": "result"},
    {"press": "btnClaim"}, {"wait": 1.6}, {"dump": "claimed"},)";
  return std::string(R"({"prefs": {"is_cache_irc_consent": 1, "tutorial_step": 3}, "clock": ")") +
         clock + R"(", "steps": [
    {"until": "scene GamePlay", "timeout": 30}, {"wait": 1.5}, {"dump": "start"},
    {"press": "dailyGiftIcon"}, {"wait": 0.5}, {"press": "btnClaim"}, {"frames": 2},
    {"dump": "gift"}, {"wait": 1.5},)" +
         round + round + round + R"( {"dump": "end"}]})";
}

// What a store (or a dump's prefs) says about progress.
struct Progress {
  bool present = false;
  long long lv = 0;
  bool firstOpened = false;
  std::set<std::string> unlocks;
  double coin = 0;
  std::string ally;
  long long giftNumber = -1;
};

bool IsUnlockKey(const std::string& k) {
  return k.rfind("DinoUnlock", 0) == 0 || k.rfind("CharUnlock", 0) == 0;
}

// The store as the next start opens it, with the game's own preference code.
Progress ReadStore(const std::string& path) {
  Progress p;
  p.present = std::filesystem::exists(path);
  eng::Prefs prefs(path);
  for (const eng::PrefEntry& e : prefs.All()) {
    if (e.key == "lv") p.lv = e.intValue;
    if (e.key == "is_first_opened") p.firstOpened = e.intValue == 1;
    if (IsUnlockKey(e.key) && e.intValue == 1) p.unlocks.insert(e.key);
    if (e.key == "coin") p.coin = e.floatValue;
    if (e.key == "AllyData") p.ally = e.stringValue;
    if (e.key == "daily_gift_number") p.giftNumber = e.intValue;
  }
  return p;
}

// The complete dump lines of a killed run (its last line may be cut off).
std::vector<Progress> ReadDumpedProgress(const std::string& path) {
  std::vector<Progress> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    auto parsed = eng::ParseJson(line);
    if (!parsed.ok()) break;
    const eng::Json& prefs = parsed.value()["prefs"];
    Progress p;
    p.present = true;
    for (auto it = prefs.begin(); it != prefs.end(); ++it) {
      const eng::Json& v = it.value()["value"];
      if (it.key() == "lv") p.lv = v.get<long long>();
      if (it.key() == "is_first_opened") p.firstOpened = v.get<long long>() == 1;
      if (IsUnlockKey(it.key()) && v.get<long long>() == 1) p.unlocks.insert(it.key());
      if (it.key() == "daily_gift_number") p.giftNumber = v.get<long long>();
    }
    out.push_back(p);
  }
  return out;
}

// The saved formation must parse and every record must have a place.
void ExpectFormationAccepted(const std::string& text, const std::string& where) {
  if (text.empty()) return;
  std::string error;
  auto data = ParseAllyData(text, &error);
  ASSERT_TRUE(data) << where << ": " << error << "\n" << text;
  std::set<int> slots;
  for (const BObjData& r : data->liAOData) {
    EXPECT_GE(r.lv, 1) << where << ": " << text;
    EXPECT_LE(r.lv, 10) << where << ": " << text;
    EXPECT_GE(r.posIndex, 0) << where << ": " << text;
    EXPECT_LT(r.posIndex, 15) << where << ": " << text;
    EXPECT_TRUE(slots.insert(r.posIndex).second) << where << ": two records on one slot: " << text;
  }
}

constexpr int kStartCoin = 650;

struct KillRun {
  int kills = 0, consistent = 0, granted = 0;
  long long level = 0;  // the store's level after the last kill
};

// `kills` runs over one data directory, each killed after a random delay.
KillRun KillMidPlay(unsigned seed, int kills) {
  TempDir dir;
  test_support::LoopbackHttpServer server;
  server.Serve(200, R"({"StartCoin": ")" + std::to_string(kStartCoin) +
                        R"(", "LvShowRate": "4", "NewUserParams": ""})");
  const std::string data = dir.File("data"), store = data + "/prefs.db";
  std::mt19937 rng(seed);
  // Start-up under the sanitizers takes most of a second; the later kills
  // land in purchases, battles, claims and the next level.
  std::uniform_int_distribution<int> delayMs(0, 6000);
  KillRun result;
  Progress before;  // the store the current run starts from
  for (int run = 0; run < kills && !::testing::Test::HasFatalFailure(); ++run) {
    const std::string where = "seed " + std::to_string(seed) + " run " + std::to_string(run);
    const std::string dumps = dir.File("dump" + std::to_string(run) + ".jsonl");
    const std::string out = dir.File("out" + std::to_string(run));
    std::filesystem::create_directories(out);
    int pid = SpawnGame(
        {"--headless", "--data-dir", data, "--seed", std::to_string(seed + run), "--remote-config",
         server.url(), "--script", dir.Write("play.json", PlayScript(run)), "--dump-state", dumps},
        out);
    if (pid <= 0) return result;
    const int delay = delayMs(rng);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ++result.kills;

    // The run's own start read the store the previous kill left.
    std::string err = Slurp(out + "/stderr");
    std::string gameErrors;
    for (const std::string& line : test_support::ErrorLines(err))
      if (line.find("] script step ") == std::string::npos) gameErrors += line + "\n";
    EXPECT_EQ(gameErrors, "") << where;
    for (const char* bad : {"Saved formation is not valid", "battle: skipped", "is damaged",
                            "is not a valid balance", "coin is infinite"})
      EXPECT_EQ(err.find(bad), std::string::npos)
          << where << " (killed after " << delay << " ms) found '" << bad << "':\n"
          << err;
    const bool grantedNow = err.find("First start: granted") != std::string::npos;
    if (grantedNow) {
      ++result.granted;
      EXPECT_FALSE(before.firstOpened) << where << ": first-start coins granted again";
    }

    Progress after = ReadStore(store);
    const int failuresBefore = ::testing::UnitTest::GetInstance()->failed_test_count();
    {
      SCOPED_TRACE(where + " (killed after " + std::to_string(delay) + " ms)");
      EXPECT_TRUE(std::isfinite(after.coin)) << after.coin;
      EXPECT_GE(after.coin, 0);
      EXPECT_EQ(after.coin, std::floor(after.coin));
      ExpectFormationAccepted(after.ally, where);
      EXPECT_GE(after.lv, before.lv) << "the level went back";
      for (const std::string& u : before.unlocks) EXPECT_TRUE(after.unlocks.count(u)) << u;
      if (before.firstOpened) {
        EXPECT_TRUE(after.firstOpened);
      }
      if (before.giftNumber >= 0) {
        EXPECT_GE(after.giftNumber, before.giftNumber);
      }
      // Everything a dump showed two dumps before the kill was committed
      // frames earlier; only the newest changes may be lost.
      std::vector<Progress> seen = ReadDumpedProgress(dumps);
      if (seen.size() >= 2) {
        const Progress& settled = seen[seen.size() - 2];
        EXPECT_GE(after.lv, settled.lv);
        for (const std::string& u : settled.unlocks) EXPECT_TRUE(after.unlocks.count(u)) << u;
        if (settled.firstOpened) {
          EXPECT_TRUE(after.firstOpened);
        }
        EXPECT_GE(after.giftNumber, settled.giftNumber);
      }
    }
    if (::testing::UnitTest::GetInstance()->failed_test_count() == failuresBefore &&
        !::testing::Test::HasFailure())
      ++result.consistent;
    before = after;
    result.level = after.lv;
    std::filesystem::remove_all(out);
  }
  return result;
}

// FC_CRASH_KILLS sets the kills per schedule for a longer run by hand.
int KillsPerSchedule() {
  const char* v = std::getenv("FC_CRASH_KILLS");
  const int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : 50;
}

// Four independent schedules so ctest can run them side by side; 50 kills
// each keeps a sanitized Debug run near three minutes per schedule.
class KillMidPlayTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(KillMidPlayTest, EveryNextStartFindsAConsistentStore) {
  KillRun r = KillMidPlay(GetParam(), KillsPerSchedule());
  EXPECT_EQ(r.kills, KillsPerSchedule());
  EXPECT_EQ(r.consistent, r.kills);
  EXPECT_GE(r.granted, 1) << "no run got as far as the first-start coins";
  RecordProperty("kills", r.kills);
  RecordProperty("consistent", r.consistent);
  std::printf("seed %u: %d kills, %d consistent stores, first-start grant in %d runs, level %lld\n",
              GetParam(), r.kills, r.consistent, r.granted, r.level);
}

INSTANTIATE_TEST_SUITE_P(Seeds, KillMidPlayTest, ::testing::Values(11u, 23u, 37u, 41u));

}  // namespace
