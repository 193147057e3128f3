// The real game, headless, from a fresh install: drag two equal preset
// allies together, fight the first level to its end, and read the dumps,
// the preference store and the analytics event log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "tests/app/run_game.h"
#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
  int exitCode = -1;
  std::string err;
  std::vector<eng::Json> dumps;
};

// Runs the game binary with a script; stderr and dumps are read back.
// An error line of the run fails the test unless `expectedErrors` names it.
GameRun RunGame(const fs::path& dir, const std::string& script,
                const std::vector<std::string>& expectedErrors = {},
                const std::string& screen = "1080x1920") {
  fs::create_directories(dir);
  std::ofstream(dir / "script.json") << script;
  testing_app::RunResult run = testing_app::RunGame(
      {"--headless", "--scene", "GamePlay", "--seed", "3", "--dt", "0.02", "--screen", screen,
       "--data-dir", (dir / "data").string(), "--script", (dir / "script.json").string(),
       "--dump-state", (dir / "dump.jsonl").string()},
      expectedErrors);
  return {run.exitCode, run.err, testing_app::ReadDumps((dir / "dump.jsonl").string())};
}

const eng::Json* Dump(const GameRun& r, const std::string& label) {
  for (const auto& d : r.dumps)
    if (d.value("label", "") == label) return &d;
  return nullptr;
}

// The unit on an ally slot in a dump's battle section, or null.
eng::Json AllyOn(const eng::Json& dump, int slot) {
  for (const auto& u : dump["battle"]["units"])
    if (u["side"] == "ALLY" && u["slot"] == slot && !u["dead"].get<bool>()) return u;
  return nullptr;
}

class BattleScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("fc_battle_" + std::to_string(getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(BattleScenarioTest, MergeThenFightTheFirstLevelToItsEnd) {
  // Consent answered on an earlier start, so no prompt covers the field.
  GameRun r = RunGame(dir, R"({"prefs": {"is_cache_irc_consent": 1}, "steps": [
      {"frames": 5}, {"dump": "start"},
      {"drag_slot": {"from": 11, "to": 13}}, {"dump": "merged"},
      {"fight": true}, {"until": "battle_end", "timeout": 120}, {"wait": 2}, {"dump": "end"}]})");
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const eng::Json* start = Dump(r, "start");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ((*start)["battle"]["state"], "PREPARE");
  EXPECT_EQ((*start)["battle"]["coin"], 500);  // a fresh install
  EXPECT_EQ(AllyOn(*start, 11)["kind"], "DINOSAUR");

  const eng::Json* merged = Dump(r, "merged");
  ASSERT_NE(merged, nullptr);
  EXPECT_TRUE(AllyOn(*merged, 11).is_null());
  eng::Json m = AllyOn(*merged, 13);
  ASSERT_FALSE(m.is_null());
  EXPECT_EQ(m["kind"], "DINOSAUR");
  EXPECT_EQ(m["level"], 2);
  EXPECT_EQ(m["hp"], m["maxHp"]);
  const eng::Json& prefs = (*merged)["prefs"];
  EXPECT_EQ(
      prefs["AllyData"]["value"],
      R"({"liAOData":[{"type":"CHARACTER","lv":1,"posIndex":12},{"type":"DINOSAUR","lv":2,"posIndex":13}]})");
  EXPECT_EQ(prefs["DinoUnlock1"]["value"], 1);

  const eng::Json* end = Dump(r, "end");
  ASSERT_NE(end, nullptr);
  const eng::Json& b = (*end)["battle"];
  EXPECT_EQ(b["state"], "END");
  EXPECT_TRUE(b["result"] == "WIN" || b["result"] == "LOSE");
  EXPECT_GT(b["coinEarn"].get<double>(), 0);
  bool someoneDied = false;
  for (const auto& u : b["units"]) someoneDied = someoneDied || u["dead"].get<bool>();
  EXPECT_TRUE(someoneDied);

  // The two level-start events, in the dump and in the data directory's log;
  // the ad networks' reports go between them and are checked in tests/sdk.
  std::vector<eng::Json> events;
  for (const auto& e : (*end)["events"])
    if (e["sink"] == "cloud" && e["name"] != "ad_impression") events.push_back(e);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["name"], "lv_0");
  EXPECT_EQ(events[0]["params"]["level_in_game"], 0);
  EXPECT_EQ(events[1]["name"], "level_start_0");
  std::istringstream logged(test_support::ReadText(dir / "data" / "events.jsonl"));
  std::string levelLines;
  for (std::string line; std::getline(logged, line);)
    if (line.find("\"lv_0\"") != std::string::npos ||
        line.find("\"level_start_0\"") != std::string::npos)
      levelLines += line + "\n";
  EXPECT_EQ(levelLines,
            "{\"name\":\"lv_0\",\"params\":{\"level_in_game\":0},\"sink\":\"cloud\"}\n"
            "{\"name\":\"level_start_0\",\"params\":{},\"sink\":\"cloud\"}\n");
}

TEST_F(BattleScenarioTest, UnitsDraggedThroughTheCameraLandOnEveryRowOnTallAndTallerScreens) {
  // The first level puts a dinosaur on slot 11 and a warrior on slot 12.
  // Consent answered: a drag on the prompt would be the prompt's.
  for (const char* screen : {"1080x1920", "1080x2340"}) {
    SCOPED_TRACE(screen);
    GameRun r = RunGame(dir / screen, R"({"prefs": {"is_cache_irc_consent": 1}, "steps": [
        {"frames": 5},
        {"drag_slot": {"from": 11, "to": 1}}, {"drag_slot": {"from": 12, "to": 8}},
        {"dump": "forward"},
        {"drag_slot": {"from": 1, "to": 5}}, {"drag_slot": {"from": 8, "to": 14}},
        {"dump": "back"}]})",
                        {}, screen);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    struct Want {
      const char* dump;
      int slot;
      const char* kind;
    } wants[] = {{"forward", 1, "DINOSAUR"},
                 {"forward", 8, "CHARACTER"},
                 {"back", 5, "DINOSAUR"},
                 {"back", 14, "CHARACTER"}};
    for (const Want& w : wants) {
      const eng::Json* d = Dump(r, w.dump);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(AllyOn(*d, w.slot)["kind"], w.kind) << w.dump << " slot " << w.slot;
    }
    EXPECT_TRUE(AllyOn(*Dump(r, "back"), 11).is_null());
    EXPECT_TRUE(AllyOn(*Dump(r, "back"), 12).is_null());
  }
}

TEST_F(BattleScenarioTest, StepsRefuseBadValuesAndTimeOut) {
  GameRun bad = RunGame(dir / "bad", R"({"steps": [{"drag_slot": {"from": 1}}]})");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("drag_slot"), std::string::npos) << bad.err;
  GameRun badUntil = RunGame(dir / "until", R"({"steps": [{"until": "dawn"}]})");
  EXPECT_EQ(badUntil.exitCode, 2);
  // The fight never starts here, so the wait for its end runs into the timeout.
  GameRun late = RunGame(dir / "late", R"({"steps": [{"until": "battle_end", "timeout": 0.5}]})",
                         {"timed out"});
  EXPECT_EQ(late.exitCode, 3);
  EXPECT_NE(late.err.find("timed out"), std::string::npos) << late.err;
}

}  // namespace
