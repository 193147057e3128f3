// The bot player on the shipped game: a seeded run of the first ten levels
// from a fresh install plays the tutorial with its designed first defeat,
// stays within the level curve and logs no warning or error; the report rows
// say what the bot did.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "app/bot/bot_report.h"
#include "tests/app/run_game.h"

namespace {

using testing_app::RunGame;
using testing_app::TempDir;

struct Row {
  int level = 0, attempts = 0, bought = 0, merged = 0, strongest = 0, ads = 0, tutorialStep = 0;
  double coinsBefore = 0, coinsAfter = 0, fightSeconds = 0;
};

std::vector<Row> ReadCsv(const std::string& path, std::string& header) {
  std::ifstream in(path);
  std::getline(in, header);
  std::vector<Row> rows;
  for (std::string line; std::getline(in, line);) {
    std::replace(line.begin(), line.end(), ',', ' ');
    std::istringstream f(line);
    Row r;
    f >> r.level >> r.attempts >> r.coinsBefore >> r.coinsAfter >> r.bought >> r.merged >>
        r.strongest >> r.fightSeconds >> r.ads >> r.tutorialStep;
    EXPECT_FALSE(f.fail()) << line;
    rows.push_back(r);
  }
  return rows;
}

// Level -> share of ally hit points left at its winning fight, from fights.csv.
std::map<int, double> WinHpLeft(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, app::balance_report::kFightsHeader);
  std::map<int, double> out;
  while (std::getline(in, line)) {
    std::replace(line.begin(), line.end(), ',', ' ');
    std::istringstream f(line);
    int level = 0, attempt = 0, allies = 0, standing = 0;
    std::string result;
    double seconds = 0, hpLeft = -1;
    f >> level >> attempt >> result >> seconds >> allies >> standing >> hpLeft;
    EXPECT_FALSE(f.fail()) << line;
    EXPECT_GE(hpLeft, 0) << line;
    EXPECT_LE(hpLeft, 1) << line;
    if (result == "win") out[level] = hpLeft;
  }
  return out;
}

TEST(Bot, FirstTenLevelsStayWithinTheCurve) {
  TempDir dir;
  const std::string report = dir.File("report");
  auto run = RunGame({"--bot", "--levels", "10", "--seed", "1", "--data-dir", dir.File("data"),
                      "--report", report});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The bot's terminal shows warnings and errors: there must be none.
  EXPECT_EQ(run.err.find("[warning]"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;

  std::string header;
  const std::vector<Row> rows = ReadCsv(report + "/levels.csv", header);
  EXPECT_EQ(header, app::balance_report::kHeader);
  ASSERT_EQ(rows.size(), 10u);
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    EXPECT_EQ(r.level, static_cast<int>(i) + 1);
    // The curve: the first level is lost once by design, the next four are
    // won at once, none takes more than four tries.
    if (i == 0)
      EXPECT_EQ(r.attempts, 2);
    else
      EXPECT_LE(r.attempts, i < 5 ? 1 : 4) << r.level;
    EXPECT_GE(r.attempts, 1) << r.level;
    // Step 1 is done on the first level, step 2 on the second.
    EXPECT_EQ(r.tutorialStep, i == 0 ? 2 : 3) << r.level;
    EXPECT_GT(r.fightSeconds, 0) << r.level;
    EXPECT_GT(r.coinsAfter, 0) << r.level;
    EXPECT_GE(r.strongest, 1) << r.level;
    EXPECT_EQ(r.ads, 0) << "no ads without --bot-ads";
    if (i > 0) {
      EXPECT_DOUBLE_EQ(r.coinsBefore, rows[i - 1].coinsAfter) << r.level;
      EXPECT_GE(r.strongest, rows[i - 1].strongest) << "merged units never split";
    }
  }
  // From the second level on the player buys with the coins won: about a
  // unit a level early on, not one at every level.
  int bought = 0;
  for (size_t i = 1; i < rows.size(); ++i) bought += rows[i].bought;
  EXPECT_GE(bought, 6) << "units bought on levels 2 to 10";
  EXPECT_EQ(rows[0].coinsBefore, 500) << "a fresh install starts with the first-start coins";
  // The first level brings its own units and the bot merges its pair; its
  // retry sells warriors, the hand pointing at the button.
  EXPECT_GE(rows[0].bought, 1);
  EXPECT_GE(rows[0].merged, 1);
  // The boss on level 10 is a closer fight than the level before it: less
  // ally health is left at the win (or it takes more attempts).
  const std::map<int, double> hpLeft = WinHpLeft(report + "/fights.csv");
  ASSERT_EQ(hpLeft.size(), 10u);
  const Row &boss = rows[9], &before = rows[8];
  EXPECT_TRUE(boss.attempts > before.attempts || hpLeft.at(10) < hpLeft.at(9))
      << "boss " << boss.attempts << " attempts, " << hpLeft.at(10) << " hp left; level 9 "
      << before.attempts << ", " << hpLeft.at(9);

  // One progress line per level on stdout.
  std::istringstream out(run.out);
  int lines = 0;
  for (std::string line; std::getline(out, line);)
    if (line.rfind("level ", 0) == 0) ++lines;
  EXPECT_EQ(lines, 10) << run.out;
}

// A viewer that only the close control moves (a window's): the bot watches
// each full-screen ad to its end and closes it, and plays on.
TEST(Bot, ClosesFullScreenAdsItWatchedAsAPlayerDoes) {
  TempDir dir;
  const std::string report = dir.File("report");
  auto run = RunGame({"--bot", "--bot-ads", "--levels", "4", "--seed", "1", "--data-dir",
                      dir.File("data"), "--report", report, "--ads", R"({"viewer": "player"})",
                      "--log-level", "warning,stand-in-ads=info"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("ad closed (watched)"), std::string::npos) << "no ad was closed";
  EXPECT_EQ(run.err.find("closed early"), std::string::npos) << run.err;
  std::string header;
  const std::vector<Row> rows = ReadCsv(report + "/levels.csv", header);
  ASSERT_EQ(rows.size(), 4u);
  int ads = 0;
  for (const Row& r : rows) ads += r.ads;
  EXPECT_GE(ads, 1) << "the bot watched no rewarded ad";
}

TEST(Bot, ReportRowsKeepWholeCoinsAndMeanFights) {
  app::LevelRecord r;
  r.level = 12;
  r.attempts = 2;
  r.coinsBefore = 1.5e20;  // past 2^63: still plain digits
  r.coinsAfter = 3e20;
  r.bought = 3;
  r.merged = 1;
  r.strongestUnit = 5;
  app::FightRecord lost{1, false, 10, 6, 0, 0, 5, 2, 0.25};
  app::FightRecord won{2, true, 15, 7, 3, 0.1234, 5, 0, 0};
  r.fights = {lost, won};
  r.tutorialStep = 3;
  EXPECT_EQ(app::balance_report::CsvRow(r),
            "12,2,150000000000000000000,300000000000000000000,3,1,5,12.50,0,3");
  EXPECT_EQ(app::balance_report::FightRow(12, lost), "12,1,loss,10.00,6,0,0.000,5,2,0.250");
  EXPECT_EQ(app::balance_report::FightRow(12, won), "12,2,win,15.00,7,3,0.123,5,0,0.000");
  EXPECT_DOUBLE_EQ(r.WinHpLeft(), 0.1234) << "closeness is the winning fight's";
  EXPECT_DOUBLE_EQ(app::LevelRecord{}.MeanFightSeconds(), 0);

  TempDir dir;
  std::string error;
  ASSERT_TRUE(app::balance_report::WriteCsv(dir.File("a/b"), {r, r}, error)) << error;
  std::ifstream in(dir.File("a/b/levels.csv"));
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), std::string(app::balance_report::kHeader) + "\n" +
                            app::balance_report::CsvRow(r) + "\n" + app::balance_report::CsvRow(r) +
                            "\n");
  std::ifstream fin(dir.File("a/b/fights.csv"));
  std::stringstream fights;
  fights << fin.rdbuf();
  const std::string lostRow = app::balance_report::FightRow(12, lost) + "\n";
  const std::string wonRow = app::balance_report::FightRow(12, won) + "\n";
  EXPECT_EQ(fights.str(), std::string(app::balance_report::kFightsHeader) + "\n" + lostRow +
                              wonRow + lostRow + wonRow);
  // A path that cannot be a directory is an error, not a crash.
  std::ofstream(dir.File("file")) << "x";
  EXPECT_FALSE(app::balance_report::WriteCsv(dir.File("file/sub"), {r}, error));
  EXPECT_NE(error.find("file/sub"), std::string::npos) << error;
}

}  // namespace

namespace {

// As a script step the bot plays on what the script set (here a stored
// level and a day), and writes a dump after each won level.
TEST(Bot, ScriptStepPlaysFromTheScriptsStateAndDumpsEachLevel) {
  TempDir dir;
  const std::string script = dir.Write("bot.json", R"({
    "prefs": {"lv": 3, "is_first_opened": 1, "coin": 2000.0, "tutorial_step": 3},
    "clock": "2024-05-01 10:00:00",
    "steps": [{"bot": {"levels": 2}}, {"dump": "after"}]})");
  auto r = RunGame({"--headless", "--seed", "2", "--data-dir", dir.File("data"), "--script", script,
                    "--dump-state", dir.File("dump.jsonl")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> labels;
  for (const eng::Json& d : testing_app::ReadDumps(dir.File("dump.jsonl")))
    labels.push_back(d["label"].get<std::string>());
  EXPECT_EQ(labels, (std::vector<std::string>{"level 4", "level 5", "after", "exit"}));
  EXPECT_NE(r.out.find("level   4:"), std::string::npos) << r.out;
}

}  // namespace
