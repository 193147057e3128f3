// A fresh install played headless through the built game: the consent
// prompt on the first start, then on the next start the tutorial's steps on
// its first two levels, a trip to the background and back, and the first
// daily gift; each dump and the preference store are checked. Later level
// starts, where the rating prompt and the gift open by themselves, log no
// error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/json/json.h"
#include "tests/app/run_game.h"

namespace {

namespace fs = std::filesystem;

// Runs the game as a launched program and judges it from outside, by its exit code and the JSON
// states its script dumps on the way. Launch passes the script in and returns the dumps by label,
// and the static helpers pick preferences, log lines and units out of them. Launches within a test
// share one data folder, so a later launch starts from the preferences the earlier one left,
// unless the test deletes that folder in between.
class FirstLevelsScenario : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side apart; the removal clears what an
  // earlier run with the same id left.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("fc_first_levels_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // A failed test leaves its scripts, dumps and store on disk.
    if (!HasFailure()) fs::remove_all(dir);
  }

  // One launch on the shared data dir; the dumps by label.
  std::map<std::string, eng::Json> Launch(const std::string& script, const std::string& name) {
    // Dumps are named per launch, so a second launch does not touch those of the first, while the
    // data folder stays the same for both.
    const fs::path dump = dir / (name + ".jsonl");
    const testing_app::RunResult run = testing_app::RunGame(
        {"--headless", "--scene", "GamePlay", "--seed", "1", "--script", script, "--data-dir",
         (dir / "data").string(), "--dump-state", dump.string(), "--log-level", "error"});
    // Does not stop on a bad exit code: the dumps written up to then are still read, and the
    // callers check for the labels they need.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::map<std::string, eng::Json> byLabel;
    for (eng::Json& d : testing_app::ReadDumps(dump.string())) {
      // Copied out before the move below takes the dump's contents. If a label occurs twice, the
      // later dump replaces the earlier.
      const std::string label = d.at("label").get<std::string>();
      byLabel[label] = std::move(d);
    }
    return byLabel;
  }
  static std::string Scenario(const char* file) {
    return std::string(FC_SOURCE_DIR) + "/tests/scenarios/" + file;
  }
  // A key that was never stored gives a null value, which the tests tell apart from a stored 0.
  static eng::Json Pref(const eng::Json& dump, const char* key) {
    const eng::Json& prefs = dump.at("prefs");
    return prefs.contains(key) ? prefs.at(key).at("value") : eng::Json();
  }
  // `text` in a line as stderr shows it, after its channel.
  static bool Logged(const eng::Json& dump, const std::string& text) {
    // Channel and text are joined before the search, so a pattern such as "mediation: started" can
    // span both.
    for (const auto& l : dump["log"])
      if ((l["channel"].get<std::string>() + ": " + l["text"].get<std::string>()).find(text) !=
          std::string::npos)
        return true;
    return false;
  }
  static std::vector<std::string> Strings(const eng::Json& j) {
    return j.get<std::vector<std::string>>();
  }
  // Each comparison adds 0 or 1, so `n` counts living allies of exactly this kind and level.
  static int AlliesOf(const eng::Json& dump, const char* kind, int lv) {
    int n = 0;
    for (const auto& u : dump["battle"]["units"])
      n += u["side"] == "ALLY" && u["kind"] == kind && u["level"] == lv && !u["dead"].get<bool>();
    return n;
  }
  fs::path dir;
};

using Names = std::vector<std::string>;

TEST_F(FirstLevelsScenario, FreshInstallThroughTheTutorialAndTheFirstGift) {
  auto first = Launch(Scenario("first_start_consent.json"), "first");
  // Indexing a missing label would insert an empty dump, so the labels are required first.
  ASSERT_TRUE(first.count("fresh") && first.count("consented"));
  const eng::Json& fresh = first["fresh"];
  EXPECT_EQ(fresh["tutorial"]["step"], 0);
  EXPECT_EQ(Strings(fresh["tutorial"]["buyButtons"]), Names{});
  // Eight reminders, the first on the morning of 5 March and the last on 18 March.
  EXPECT_EQ(fresh["notifications"]["scheduled"].size(), 8u);
  EXPECT_EQ(fresh["notifications"]["scheduled"][0]["fireAt"], "2024-03-05 09:00:00");
  EXPECT_EQ(fresh["notifications"]["scheduled"][7]["fireAt"], "2024-03-18 09:00:00");
  EXPECT_EQ(Pref(fresh, "is_set_up_notification"), 1);
  EXPECT_EQ(Pref(fresh, "is_show_request_data"), 1);
  // Null, not 0: showing the prompt stores no answer.
  EXPECT_TRUE(Pref(fresh, "irc_consent").is_null());
  EXPECT_TRUE(fresh["gift"]["ready"].get<bool>());
  EXPECT_EQ(fresh["sound"]["on"], true);
  // The ads start only once the prompt is answered.
  EXPECT_FALSE(Logged(fresh, "mediation: started"));
  const eng::Json& consented = first["consented"];
  EXPECT_TRUE(Logged(consented, "mediation: started"));
  // The Yes press answers the prompt only; the next press is the tutorial's first.
  EXPECT_EQ(Pref(consented, "irc_consent"), 1);
  EXPECT_EQ(Pref(consented, "is_cache_irc_consent"), 1);
  // Had the Yes press also reached the tutorial, a step would be stored here already.
  EXPECT_TRUE(Pref(consented, "tutorial_step").is_null());
  ASSERT_TRUE(first.count("firstPress"));
  EXPECT_EQ(Pref(first["firstPress"], "tutorial_step"), 1);

  // Has to follow the first launch: it runs on the store left there, with consent already
  // answered.
  auto second = Launch(Scenario("first_levels_tutorial.json"), "second");
  for (const char* label :
       {"step1", "panel1", "step1done", "level1", "panel2", "step2done", "giftOpen", "claimed"})
    ASSERT_TRUE(second.count(label)) << label;
  auto tut = [&](const char* label) { return second[label]["tutorial"]; };
  // Each step goes through the same states: a dimmed screen with a hand and a single buy button,
  // then the step's panel, then nothing shown and the step number raised. The warrior button comes
  // first, the dinosaur button on the next level.
  EXPECT_EQ(Strings(tut("step1")["shown"]), (Names{"blockBG", "handStep1"}));
  EXPECT_EQ(Strings(tut("step1")["buyButtons"]), Names{"btnSpawnCharCoin"});
  EXPECT_EQ(Strings(tut("panel1")["shown"]), Names{"tutStep1"});
  EXPECT_EQ(tut("panel1")["step"], 1);
  EXPECT_EQ(Strings(tut("step1done")["shown"]), Names{});
  EXPECT_EQ(tut("step1done")["step"], 2);
  EXPECT_EQ(Pref(second["level1"], "lv"), 1) << "the first level is won";
  EXPECT_EQ(Strings(tut("level1")["shown"]), (Names{"blockBG", "handStep2"}));
  EXPECT_EQ(Strings(tut("level1")["buyButtons"]), Names{"btnSpawnDinoCoin"});
  EXPECT_EQ(Strings(tut("panel2")["shown"]), Names{"tutStep2"});
  EXPECT_EQ(tut("step2done")["step"], 3);
  EXPECT_EQ(Pref(second["step2done"], "tutorial_step"), 3);
  // No new reminders on the second start.
  EXPECT_EQ(second["step1"]["notifications"]["scheduled"].size(), 8u);
  // The same count and the same first date as in the first launch.
  EXPECT_EQ(second["step1"]["notifications"]["scheduled"][0]["fireAt"], "2024-03-05 09:00:00");

  // Away and back: two log lines, and one app-open ad on the return.
  const eng::Json& open = second["giftOpen"];
  // Keeps only the app-state and app-open lines, in log order, so the exact comparison below also
  // fails on a second ad or a swapped pair. `rfind` with position 0 tests for a prefix.
  std::vector<std::string> appLife;
  for (const auto& l : open["log"]) {
    const std::string text = l["text"];
    if (text.rfind("App State changed to : ", 0) == 0 || text == "Showing app open ad.")
      appLife.push_back(text);
  }
  EXPECT_EQ(appLife, (Names{"App State changed to : Background",
                            "App State changed to : Foreground", "Showing app open ad."}));
  EXPECT_EQ(open["gift"]["popup"]["giftId"], 0);
  EXPECT_EQ(open["gift"]["popup"]["tiles"][0], "active");
  EXPECT_EQ(Pref(open, "is_show_daily_gift"), 1);
  // Counted before the claim, as the army may already hold level-1 dinosaurs; the gift has to add
  // exactly one.
  const int dinosBefore = AlliesOf(open, "DINOSAUR", 1);

  const eng::Json& claimed = second["claimed"];
  EXPECT_EQ(claimed["gift"]["popup"]["tiles"][0], "justClaimed");
  EXPECT_EQ(claimed["gift"]["popup"]["btnClaim"], false);
  EXPECT_EQ(AlliesOf(claimed, "DINOSAUR", 1), dinosBefore + 1);
  EXPECT_EQ(Pref(claimed, "daily_gift_number"), 0);
  // Matches any time from 09:10 to 09:19, so the check does not hang on the exact second of the
  // claim.
  EXPECT_EQ(Pref(claimed, "daily_gift_date").get<std::string>().rfind("2024-03-04 09:1", 0), 0u);
  EXPECT_EQ(claimed["gift"]["ready"], false);
  EXPECT_NE(claimed["gift"]["countDown"], "READY");
  EXPECT_FALSE(second["end"]["gift"].contains("popup")) << "closed a second after the claim";
}

TEST_F(FirstLevelsScenario, LevelStartsFromLevelTwoOpenTheirPopupsWithoutErrors) {
  // Levels 3 and 4 stand on either side of the level where the gift begins to open by itself; 9
  // shows that it also opens on a later first start.
  struct Case {
    int lv;
    Names popups;
  } cases[] = {
      {2, {"rateUI"}}, {3, {"rateUI"}}, {4, {"rateUI", "DailyGift"}}, {9, {"rateUI", "DailyGift"}}};
  for (const Case& c : cases) {
    const std::string name = "lv" + std::to_string(c.lv);
    // The script presets consent, a finished tutorial and the first-start mark, so only the level
    // decides which popups open. The temporary stream closes at the end of this statement, so the
    // file is complete before Launch uses it.
    std::ofstream(dir / (name + ".json"))
        << R"({"prefs": {"is_cache_irc_consent": 1, "tutorial_step": 3, "is_first_opened": 1, "lv": )"
        << c.lv << R"(}, "steps": [{"frames": 30}, {"dump": "start"}]})";
    // Without this, the flags stored by the previous level's popups would keep them from opening
    // again.
    fs::remove_all(dir / "data");
    auto run = Launch((dir / (name + ".json")).string(), name);
    ASSERT_TRUE(run.count("start")) << c.lv;
    Names opened;
    for (const auto& p : run["start"]["popups"]) opened.push_back(p["template"]);
    // Both lists are sorted because the order of opening is not under test; a popup opened twice
    // would still fail.
    std::sort(opened.begin(), opened.end());
    Names want = c.popups;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(opened, want) << "level " << c.lv;
  }
}

}  // namespace
