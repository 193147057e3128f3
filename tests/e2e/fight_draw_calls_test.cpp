// GPU calls per frame of the 15 v 15 fight (level index 58) in a window under
// Xvfb, as the frame benchmark plays it: the draw calls and framebuffer
// copies the renderer issues, counted by the game for --frame-stats.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/app/run_game.h"
#include "tests/e2e/windowed_fixture.h"
#include "tests/support/frame_window.h"

namespace {

// Today 22 to 39 draw calls (instanced bodies, outlines, shadows, particles
// and the HUD with the units' bars) and two copies; the
// bound leaves room for a few more looks, not for a draw per unit.
constexpr int64_t kMaxCallsPerFightFrame = 50;
// A still fight frame at 540 x 1170 (the scenery kept, not drawn): about
// 29,000 triangles with the 30 units in their coarse meshes, 43,000 in full.
constexpr int64_t kMaxTrianglesPerStillFightFrame = 36000;

class FightDrawCalls : public e2e::WindowedFixture {
 protected:
  FightDrawCalls() : WindowedFixture("fc_fight_draws") {}
};

TEST_F(FightDrawCalls, AFightFrameStaysWithinItsDrawCallsAndBlits) {
  std::string err;
  const int code =
      RunWindowed("1080x2340",
                  {"--uncapped", "--window", "540x1170", "--data-dir", dir / "data", "--seed", "1",
                   "--script", FC_SOURCE_DIR "/tests/scenarios/fight_frames.json", "--frame-stats",
                   dir / "stats.json", "--dump-state", dir / "dumps.jsonl"},
                  err);
  ASSERT_EQ(code, 0) << err;
  test_support::FrameStatsFile stats;
  ASSERT_TRUE(test_support::ReadFrameStats(dir / "stats.json", stats));
  std::map<std::string, eng::Json> dumps;
  for (eng::Json& d : testing_app::ReadDumps(dir / "dumps.jsonl")) {
    const std::string label = d["label"];
    dumps[label] = std::move(d);
  }
  ASSERT_TRUE(dumps.count("fight") && dumps.count("fought"));
  EXPECT_EQ(dumps["fought"]["battle"]["state"], "BATTLE") << "the fight ended inside the window";
  const auto frames = test_support::FramesBetween(stats, dumps["fight"]["frame"].get<int64_t>(),
                                                  dumps["fought"]["frame"].get<int64_t>());
  ASSERT_GE(frames.size(), 3u);
  int still = 0;
  bool movedBefore = true;  // the window starts inside the glide
  for (const auto& f : frames) {
    EXPECT_LE(f.draws + f.blits, kMaxCallsPerFightFrame)
        << "frame " << f.frame << ": " << f.draws << " draws, " << f.blits << " blits";
    // The 3D pass and the HUD both draw.
    EXPECT_GE(f.draws, 10) << "frame " << f.frame;
    // While the camera glides the scenery is drawn with the rest, straight
    // into the window; once it holds still the frame restores the kept
    // scenery offscreen and copies its colour to the window.
    if (f.viewMoved) {
      EXPECT_EQ(f.blits, 0) << "frame " << f.frame << " copies while the view moves";
    } else {
      ++still;
      EXPECT_EQ(f.blits, 2) << "frame " << f.frame;
      // The first still frame makes the scenery's picture (its triangles too).
      if (!movedBefore) {
        EXPECT_LE(f.triangles, kMaxTrianglesPerStillFightFrame)
            << "frame " << f.frame << ": units this small on screen draw their coarse meshes";
      }
    }
    movedBefore = f.viewMoved;
  }
  EXPECT_GE(still, 3) << "the camera never held still in the fight";
}

}  // namespace
