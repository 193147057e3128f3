// SIGKILL at random moments of a headless play session, hundreds of times
// over one data directory: each next start must find a store it can use as
// it is. Coins finite, whole and never negative; the saved formation parses
// and places every record; the level never goes back; unlocks stay; the
// first-start coins are granted once; and nothing older than the last frame
// or so is lost (checked against the state dumps the child wrote before it
// died). The child is the bot at full speed, watching the rewarded ads, so
// levels climb from kill to kill and half the kills land after a claim, half
// of those on a result screen (before the claim, during or right after a
// watched ad): a won level whose payout was made is never played again and
// a watched ad's bonus is never lost. Seeded, so a failing kill schedule can
// be replayed.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <thread>

#include "engine/prefs/prefs.h"
#include "game/progress/config_lv_design.h"
#include "tests/app/run_game.h"
#include "tests/support/child_process.h"
#include "tests/support/error_lines.h"
#include "tests/support/loopback_http_server.h"

namespace {

using test_support::ReadText;
using testing_app::TempDir;

// The play session of one run, on a day of its own: the daily gift opens
// at the first level (the flag that it was shown is cleared each run), then
// the bot buys, merges, fights and claims level after level until killed.
std::string PlayScript(int day) {
  char clock[64];
  std::snprintf(clock, sizeof clock, "%04d-%02d-%02d 10:00:00", 2024 + day / 336, 1 + day / 28 % 12,
                1 + day % 28);
  return std::string(R"({"prefs": {"is_cache_irc_consent": 1, "tutorial_step": 3,
    "is_show_daily_gift": 0}, "clock": ")") +
         clock + R"(", "steps": [
    {"until": "scene GamePlay", "timeout": 60}, {"dump": "start"},
    {"bot": {"levels": 100000, "ads": true}}]})";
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
  // A result screen left open (the store's copy of it).
  long long resultLv = -1;
  bool resultWon = false;
  double resultBonus = 0;

  // The level the next start plays: an open won result counts.
  long long Effective() const { return lv + (resultWon && resultLv == lv ? 1 : 0); }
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
    if (e.key == "result_lv") p.resultLv = e.intValue;
    if (e.key == "result_won") p.resultWon = e.intValue == 1;
    if (e.key == "result_bonus") p.resultBonus = e.floatValue;
  }
  return p;
}

// What a killed run's log says about its last result screen.
struct LastResult {
  bool opened = false;
  long long wonLevel = 0;  // the level shown (index + 1) when it was a win, else 0
  bool left = false;       // claimed or declined
  bool owed = false;       // a watched ad's bonus was owed and not yet claimed
};

LastResult ReadLastResult(const std::string& log) {
  LastResult r;
  const size_t at = log.rfind("base payout");
  if (at == std::string::npos) return r;
  r.opened = true;
  const size_t lineStart = log.rfind('\n', at);
  if (log.compare(lineStart + 1, 20, "[info] result: win ,") == 0) {
    const size_t ends = log.rfind(" ends, WIN", at);
    const size_t level = ends == std::string::npos ? ends : log.rfind("level ", ends);
    if (level != std::string::npos) r.wonLevel = std::atoll(log.c_str() + level + 6);
  }
  const std::string after = log.substr(at);
  r.left = after.find("result: claim") != std::string::npos ||
           after.find("result: no thanks") != std::string::npos;
  r.owed = !r.left && after.find("bonus ") != std::string::npos &&
           after.find(" owed until the claim") != std::string::npos;
  return r;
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
  auto data = ParseAllyData(text, error);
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
  int onResult = 0;               // kills on an open result screen
  int bonusesOwed = 0;            // of those, right after a watched ad
  int bonusesLost = 0;            // owed in the log, in neither the store nor a claim
  int afterClaim = 0;             // kills whose run had claimed a level that stuck
  int giftsKept = 0;              // kills whose run had claimed the daily gift
  std::vector<long long> levels;  // the store's level after each kill
};

// Level lines the bot printed so far (one per won level).
int Claims(const std::string& stdoutPath) {
  const std::string out = ReadText(stdoutPath);
  int n = 0;
  for (size_t at = 0; (at = out.find("level ", at)) != std::string::npos; ++at)
    if (at == 0 || out[at - 1] == '\n') ++n;
  return n;
}

// When each run dies: a random part of the mean time from a start to its
// first claim, after the start or after the first claim. So the kills spread
// over start-up, the gift, buying, merging, fights and claims, on a fast or a
// loaded machine alike, and half of them come after a claim.
struct KillPlan {
  bool afterClaim = false;
  bool onResult = false;  // after a claim: on the next result screen instead
  bool afterAd = false;   // on it: right after the next watched ad
  double fraction = 0;    // of the mean time to the first claim
};

// A result screen's first moments, in wall time: the kill lands anywhere in
// them, after the payout's frame has been committed; or within the claim's
// wait after a watched ad (its frame may be the one in flight).
constexpr int kResultWindowMs = 800;
constexpr int kCommittedMs = 100;
constexpr int kAfterAdWindowMs = 150;

constexpr double kFirstGuessMs = 3000;  // until a first claim was timed
constexpr int kRunTimeoutMs = 120000;   // a run that never gets there is killed anyway

// `kills` runs over one data directory, each killed at a random moment.
KillRun KillMidPlay(unsigned seed, int kills) {
  TempDir dir;
  test_support::LoopbackHttpServer server;
  // No rating prompt: opened over the daily gift of a run's first level it
  // would leave the bot waiting for the gift's buttons.
  server.Serve(200,
               R"({"StartCoin": ")" + std::to_string(kStartCoin) +
                   R"(", "LvShowRate": "1000000", "LvShowDailyGift": "1", "NewUserParams": ""})");
  const std::string data = dir.File("data"), store = data + "/prefs.db";
  std::mt19937 rng(seed);
  std::bernoulli_distribution afterClaim(0.5), onResult(0.5);
  std::uniform_real_distribution<double> part(0, 1);
  double firstClaimMsSum = 0;
  int firstClaimsTimed = 0;
  KillRun result;
  Progress before;  // the store the current run starts from
  for (int run = 0; run < kills && !::testing::Test::HasFatalFailure(); ++run) {
    KillPlan plan{afterClaim(rng), false, false, part(rng)};
    plan.onResult = plan.afterClaim && onResult(rng);
    plan.afterAd = plan.onResult && onResult(rng);
    const std::string logPath = data + "/fuseclash.log";
    std::error_code sizeError;
    const auto logStart = std::filesystem::file_size(logPath, sizeError);
    // This run's part of the shared log file.
    auto runLog = [&] {
      const std::string all = ReadText(logPath);
      return sizeError || all.size() < logStart ? all : all.substr(logStart);
    };
    const std::string where = "seed " + std::to_string(seed) + " run " + std::to_string(run);
    const std::string dumps = dir.File("dump" + std::to_string(run) + ".jsonl");
    const std::string out = dir.File("out" + std::to_string(run));
    std::filesystem::create_directories(out);
    const auto spawned = std::chrono::steady_clock::now();
    int pid = testing_app::SpawnGame(
        {"--headless", "--data-dir", data, "--seed", std::to_string(seed + run), "--remote-config",
         server.url(), "--script", dir.Write("play.json", PlayScript(run)), "--dump-state", dumps},
        out);
    if (pid <= 0) return result;
    // Wait for the planned claim, timing it.
    std::optional<int> ended;
    if (plan.afterClaim) {
      const bool claimed = testing_app::WaitUntil(
          [&] { return (ended = testing_app::PollGame(pid)) || Claims(out + "/stdout") > 0; },
          kRunTimeoutMs, 10);
      if (claimed && !ended) {
        firstClaimMsSum +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - spawned)
                .count();
        ++firstClaimsTimed;
      } else if (!claimed) {
        const std::string log = ReadText(data + "/fuseclash.log");
        std::printf("%s: no claim within %d s; the log ends:\n%s\n", where.c_str(),
                    kRunTimeoutMs / 1000,
                    log.substr(log.size() - std::min<size_t>(log.size(), 4000)).c_str());
      }
    }
    const double meanMs = firstClaimsTimed ? firstClaimMsSum / firstClaimsTimed : kFirstGuessMs;
    int delayMs = static_cast<int>(plan.fraction * meanMs);
    if (plan.onResult && !ended) {
      // The next result screen: its payout logged, then a moment on it.
      const size_t seen = runLog().rfind("base payout");
      testing_app::WaitUntil(
          [&] {
            const std::string text = runLog();
            return (ended = testing_app::PollGame(pid)) || text.rfind("base payout") != seen;
          },
          kRunTimeoutMs, 5);
      delayMs = kCommittedMs + static_cast<int>(plan.fraction * kResultWindowMs);
      if (plan.afterAd && !ended) {
        const size_t owed = runLog().rfind("owed until the claim");
        testing_app::WaitUntil(
            [&] {
              return (ended = testing_app::PollGame(pid)) ||
                     runLog().rfind("owed until the claim") != owed;
            },
            20000, 2);
        delayMs = static_cast<int>(plan.fraction * kAfterAdWindowMs);
      }
    }
    if (!ended) {
      testing_app::WaitUntil([&] { return (ended = testing_app::PollGame(pid)).has_value(); },
                             delayMs, 5);
    }
    const int killedAfterMs = static_cast<int>(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - spawned)
            .count());
    std::string err = ReadText(out + "/stderr");
    if (ended) {
      ADD_FAILURE() << where << ": the game ended by itself with " << *ended << "\n" << err;
      return result;
    }
    testing_app::KillGame(pid);
    ++result.kills;
    const std::string when = where + " (killed " + std::to_string(killedAfterMs) + " ms in, " +
                             std::to_string(delayMs) + " ms after " +
                             (plan.afterAd      ? "a watched ad"
                              : plan.onResult   ? "a result screen opened"
                              : plan.afterClaim ? "the first claim"
                                                : "the start") +
                             ")";

    // The run's own start read the store the previous kill left.
    err = ReadText(out + "/stderr");
    test_support::ExpectErrorLines(err);
    for (const char* bad : {"Saved formation is not valid", "battle: skipped", "is damaged",
                            "is not a valid balance", "coin is infinite"})
      EXPECT_EQ(err.find(bad), std::string::npos) << when << " found '" << bad << "':\n" << err;
    const bool grantedNow = err.find("First start: granted") != std::string::npos;
    if (grantedNow) {
      ++result.granted;
      EXPECT_FALSE(before.firstOpened) << where << ": first-start coins granted again";
    }

    const LastResult last = ReadLastResult(runLog());
    Progress after = ReadStore(store);
    const int failuresBefore = ::testing::UnitTest::GetInstance()->failed_test_count();
    {
      SCOPED_TRACE(when);
      EXPECT_TRUE(std::isfinite(after.coin)) << after.coin;
      EXPECT_GE(after.coin, 0);
      EXPECT_EQ(after.coin, std::floor(after.coin));
      ExpectFormationAccepted(after.ally, where);
      EXPECT_GE(after.lv, before.lv) << "the level went back";
      if (plan.onResult && last.opened && !last.left) {
        ++result.onResult;
        // Its payout was made frames before the kill: the level was won.
        if (last.wonLevel > 0) {
          EXPECT_GE(after.Effective(), last.wonLevel) << "a paid win would be played again";
        }
        if (last.owed) {
          ++result.bonusesOwed;
          if (after.resultBonus <= 0) ++result.bonusesLost;
        }
      }
      for (const std::string& u : before.unlocks) EXPECT_TRUE(after.unlocks.count(u)) << u;
      if (before.firstOpened) {
        EXPECT_TRUE(after.firstOpened);
      }
      if (before.giftNumber >= 0) {
        EXPECT_GE(after.giftNumber, before.giftNumber);
      }
      // Everything a dump showed two dumps before the kill was committed
      // frames earlier; only the newest changes may be lost.
      std::vector<Progress> dumped = ReadDumpedProgress(dumps);
      if (dumped.size() >= 2) {
        const Progress& settled = dumped[dumped.size() - 2];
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
    if (after.lv > before.lv) ++result.afterClaim;
    if (after.giftNumber > before.giftNumber) ++result.giftsKept;
    result.levels.push_back(after.lv);
    before = after;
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

// Four independent schedules so ctest can run them side by side.
class KillMidPlayTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(KillMidPlayTest, EveryNextStartFindsAConsistentStore) {
  KillRun r = KillMidPlay(GetParam(), KillsPerSchedule());
  EXPECT_EQ(r.kills, KillsPerSchedule());
  EXPECT_EQ(r.consistent, r.kills);
  EXPECT_GE(r.granted, 1) << "no run got as far as the first-start coins";
  EXPECT_TRUE(std::is_sorted(r.levels.begin(), r.levels.end())) << "the level went back";
  // Half the kills are planned after a claim; a third must find it kept.
  EXPECT_GE(r.afterClaim * 3, r.kills) << "too few kills landed after a claim";
  // Only a kill in the very frame of the watch may miss it.
  EXPECT_LE(r.bonusesLost, 1) << "of " << r.bonusesOwed << " kills right after a watched ad";
  const long long highest = r.levels.empty() ? 0 : r.levels.back();
  RecordProperty("kills", r.kills);
  RecordProperty("consistent", r.consistent);
  RecordProperty("highest_level", static_cast<int>(highest));
  RecordProperty("kills_after_claim", r.afterClaim);
  RecordProperty("kills_on_result", r.onResult);
  std::printf(
      "seed %u: %d kills, %d consistent stores, highest level %lld, %d kills after a claim, "
      "%d on a result screen (%d right after a watched ad, %d bonus lost), daily gift kept in "
      "%d, first-start grant in %d runs\n",
      GetParam(), r.kills, r.consistent, highest, r.afterClaim, r.onResult, r.bonusesOwed,
      r.bonusesLost, r.giftsKept, r.granted);
}

INSTANTIATE_TEST_SUITE_P(Seeds, KillMidPlayTest, ::testing::Values(11u, 23u, 37u, 41u));

}  // namespace
