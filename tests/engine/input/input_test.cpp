// Primary pointer: what the game sees frame by frame for fed events.
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace {

// Feeds pointer events to the static Input calls, steps an engine and compares the button flags
// and position the game would read. Fed events wait in order until a step takes them, and one step
// never shows both a press and its release, so a fast tap spreads over two frames. Frame holds the
// three flags read after one step.
struct Frame {
  bool down, held, up;
};

class InputTest : public ::testing::Test {
 protected:
  // A new engine for each test starts the pointer at (0, 0) with nothing pressed.
  eng::Engine engine;
  Frame Step() {
    engine.Step(0.02f);
    return {eng::Input::GetMouseButtonDown(), eng::Input::GetMouseButton(),
            eng::Input::GetMouseButtonUp()};
  }
};

void ExpectFrame(const Frame& f, bool down, bool held, bool up, const char* what) {
  EXPECT_EQ(f.down, down) << what;
  EXPECT_EQ(f.held, held) << what;
  EXPECT_EQ(f.up, up) << what;
}

TEST_F(InputTest, ReleasedBeforeAnyEvent) {
  ExpectFrame(Step(), false, false, false, "idle");
  EXPECT_EQ(eng::Input::position(), glm::vec2(0, 0));
}

TEST_F(InputTest, TapOverSeveralFrames) {
  eng::Input::FeedDown({10, 20});
  // Fed events wait for the next frame's input phase.
  EXPECT_FALSE(eng::Input::GetMouseButtonDown());
  ExpectFrame(Step(), true, true, false, "press frame");
  EXPECT_EQ(eng::Input::position(), glm::vec2(10, 20));
  ExpectFrame(Step(), false, true, false, "held");
  eng::Input::FeedUp({11, 21});
  ExpectFrame(Step(), false, false, true, "release frame");
  EXPECT_EQ(eng::Input::position(), glm::vec2(11, 21));
  ExpectFrame(Step(), false, false, false, "after");
}

TEST_F(InputTest, DragFollowsLastMoveOfTheFrame) {
  eng::Input::FeedDown({0, 0});
  Step();
  eng::Input::FeedMove({5, 5});
  eng::Input::FeedMove({7, 9});
  ExpectFrame(Step(), false, true, false, "dragging");
  // Both moves fall in one frame, so (5, 5) is never seen by the game.
  EXPECT_EQ(eng::Input::position(), glm::vec2(7, 9));
  // Hover moves without a press only move the position.
  eng::Input::FeedUp({7, 9});
  Step();
  eng::Input::FeedMove({100, 50});
  ExpectFrame(Step(), false, false, false, "hover");
  EXPECT_EQ(eng::Input::position(), glm::vec2(100, 50));
}

TEST_F(InputTest, DownAndUpInOneFrameAreSeenInTwo) {
  eng::Input::FeedDown({3, 4});
  eng::Input::FeedMove({5, 6});
  eng::Input::FeedUp({8, 9});
  ExpectFrame(Step(), true, true, false, "down first");
  // The move queued before the up belongs to the press frame, while the up and its position (8, 9)
  // wait for the next one.
  EXPECT_EQ(eng::Input::position(), glm::vec2(5, 6));
  ExpectFrame(Step(), false, false, true, "up next frame");
  EXPECT_EQ(eng::Input::position(), glm::vec2(8, 9));
  ExpectFrame(Step(), false, false, false, "then idle");
}

TEST_F(InputTest, TwoQuickTapsAreNotMerged) {
  for (int i = 0; i < 2; ++i) {
    eng::Input::FeedDown({1, 1});
    eng::Input::FeedUp({1, 1});
  }
  int downs = 0, ups = 0;
  // Two taps need four frames: down, up, down, up. The two spare frames would show an extra edge.
  for (int i = 0; i < 6; ++i) {
    Frame f = Step();
    EXPECT_FALSE(f.down && f.up) << "frame " << i;
    downs += f.down;
    ups += f.up;
  }
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(ups, 2);
}

TEST_F(InputTest, RepeatedDownOrStrayUpChangesNothing) {
  eng::Input::FeedUp({2, 2});  // release with nothing pressed
  ExpectFrame(Step(), false, false, false, "stray up");
  // The ignored release still moves the pointer.
  EXPECT_EQ(eng::Input::position(), glm::vec2(2, 2));
  eng::Input::FeedDown({1, 1});
  eng::Input::FeedDown({4, 4});  // second down while held
  ExpectFrame(Step(), true, true, false, "one press");
  EXPECT_EQ(eng::Input::position(), glm::vec2(4, 4));
  ExpectFrame(Step(), false, true, false, "still one press");
}

TEST_F(InputTest, CapturedPointerGoesNowhereInTheGame) {
  int owner = 0;
  eng::Input::FeedDown({1, 1});
  ExpectFrame(Step(), true, true, false, "game press");
  // The address of a local serves as the owner's identity, and Release is given the same one.
  eng::Input::Capture(&owner);
  ExpectFrame(Step(), false, false, true, "captured mid-press: the game's press ends");
  // The raw state ignores the capture: the button really is still down.
  EXPECT_TRUE(eng::Input::RawButton());
  eng::Input::FeedUp({2, 2});
  ExpectFrame(Step(), false, false, false, "the real up is not seen twice");
  eng::Input::FeedDown({3, 3});
  ExpectFrame(Step(), false, false, false, "a press under the layer");
  EXPECT_TRUE(eng::Input::RawButtonDown());
  // Released while the button is still held. The hidden press must not surface halfway as a down
  // or a hold, so the game sees nothing until a fresh down.
  eng::Input::Release(&owner);
  ExpectFrame(Step(), false, false, false, "a press begun under the layer stays hidden");
  eng::Input::FeedUp({3, 3});
  ExpectFrame(Step(), false, false, false, "its up too");
  eng::Input::FeedDown({4, 4});
  ExpectFrame(Step(), true, true, false, "released: presses reach the game again");
}

TEST(InputEngines, EachEngineHasItsOwnPointer) {
  eng::Engine a;
  eng::Input::FeedDown({1, 1});
  a.Step(0.02f);
  EXPECT_TRUE(eng::Input::GetMouseButton());
  {
    // The newer engine becomes the one Input reads while it lives, and it starts with no press of
    // its own.
    eng::Engine b;
    EXPECT_FALSE(eng::Input::GetMouseButton());
  }
  // Once the inner engine is gone, Input reads the outer one again, with its press still held.
  EXPECT_TRUE(eng::Input::GetMouseButton());
}

}  // namespace
