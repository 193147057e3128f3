// Heap allocations per warm frame of the game as it ships, headless: the
// runner's whole loop (script, recorder, state dump, frame stats) over the
// play scene and its settings, waiting in PREPARE with a full grid on level
// index 58 and then in the 15 v 15 fight, as the frame benchmark plays it.
// Counted by this program's operator new on the main thread (where all game
// code runs) and recorded per frame by --frame-stats.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/runner.h"
#include "tests/app/run_game.h"
#include "tests/support/error_lines.h"
#include "tests/support/frame_window.h"

namespace {

using test_support::FrameRecord;
using testing_app::TempDir;

// Frames of `window` that allocated more than `floor`, as "frame N: K" lines.
std::string Over(const std::vector<FrameRecord>& window, int64_t floor) {
  std::string out;
  for (const FrameRecord& f : window)
    if (f.allocations > floor)
      out += "frame " + std::to_string(f.frame) + ": " + std::to_string(f.allocations) + "\n";
  return out;
}

TEST(FrameAllocations, WarmPrepareAndFightFramesAllocateOnlyWhatTheirEventsNeed) {
  TempDir dir;
  const std::vector<std::string> args = {"--headless",
                                         "--seed",
                                         "1",
                                         "--data-dir",
                                         dir.File("data"),
                                         "--script",
                                         FC_SOURCE_DIR "/tests/scenarios/fight_frames.json",
                                         "--frame-stats",
                                         dir.File("stats.json"),
                                         "--dump-state",
                                         dir.File("dumps.jsonl"),
                                         "--log-level",
                                         "warning"};
  app::ParseResult parsed = app::ParseCommandLine(args);
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  ASSERT_EQ(app::Run(parsed.options), app::kExitOk);

  std::ifstream log(dir.File("data") + "/fuseclash.log");
  std::stringstream logText;
  logText << log.rdbuf();
  test_support::ExpectErrorLines(logText.str());

  test_support::FrameStatsFile stats;
  ASSERT_TRUE(test_support::ReadFrameStats(dir.File("stats.json"), stats));
  ASSERT_TRUE(stats.allocationsCounted) << "--frame-stats did not find fc_alloc_count";
  std::map<std::string, eng::Json> dumps;
  for (eng::Json& d : testing_app::ReadDumps(dir.File("dumps.jsonl"))) {
    const std::string label = d["label"];
    dumps[label] = std::move(d);
  }
  for (const char* label : {"prepare", "prepared", "fight", "fought"})
    ASSERT_TRUE(dumps.count(label)) << label;
  EXPECT_EQ(dumps["prepared"]["battle"]["state"], "PREPARE");
  EXPECT_EQ(dumps["fought"]["battle"]["state"], "BATTLE") << "the fight ended inside the window";

  // An uneventful frame allocates nothing. What remains, none of it the
  // runner's: now and then an ad impression's analytics event is serialised
  // (about 90), and in the fight coin-count tweens, sounds and the layout of
  // changed texts allocate on their frames.
  struct Window {
    const char* what;
    const char* from;
    const char* to;
    int64_t floor;       // every frame
    size_t eventFrames;  // at most this many frames above it
  };
  for (const Window& w : {Window{"PREPARE, nobody touching", "prepare", "prepared", 0, 2},
                          Window{"the fight", "fight", "fought", 0, 15}}) {
    const auto frames = test_support::FramesBetween(stats, dumps[w.from]["frame"].get<int64_t>(),
                                                    dumps[w.to]["frame"].get<int64_t>());
    ASSERT_GE(frames.size(), 50u) << w.what;
    size_t over = 0, atFloor = 0;
    for (const FrameRecord& f : frames) {
      over += f.allocations > w.floor;
      atFloor += f.allocations == w.floor;
    }
    EXPECT_LE(over, w.eventFrames) << w.what << ":\n" << Over(frames, w.floor);
    // The floor is what an uneventful frame costs, not a loose allowance.
    EXPECT_GT(atFloor, frames.size() / 2) << w.what << ":\n" << Over(frames, -1);
  }
}

}  // namespace
