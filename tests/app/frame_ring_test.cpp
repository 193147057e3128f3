// FrameRing: the frames of the last N seconds as one block of text, through
// the moves and growth of its storage, and without allocating once warm.
#include "app/replay/frame_ring.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "tests/support/alloc_counter.h"

namespace {

// Pushes timed lines into a FrameRing and compares what it holds with a plain deque trimmed by the
// same rule. The first test fixes which frames are kept, the second stresses the storage, and the
// third counts allocations. Held joins the expected lines, since the ring gives its frames as one
// text.
std::string Held(const std::deque<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l;
  return text;
}

TEST(FrameRing, HoldsTheFewestNewestFramesThatCoverItsTime) {
  struct Case {
    const char* what;
    std::vector<double> dts;
    size_t held;  // the newest this many frames
  };
  const Case cases[] = {
      {"nothing pushed", {}, 0},
      {"less than its time", {1, 1}, 2},
      {"exactly its time", {1, 1, 1, 1}, 4},
      {"past it: the oldest go", {1, 1, 1, 1, 1, 1}, 4},
      {"a frame longer than its time stays alone", {1, 1, 9}, 1},
      {"frames of no time stay", {1, 1, 1, 1, 0, 0, 0}, 7},
      {"a long frame then short ones", {9, 0.5, 0.5}, 3},
      {"a long frame is dropped once covered", {9, 2, 2}, 2},
  };
  for (const Case& c : cases) {
    // The oldest frame goes only if the rest still cover 4 seconds: {9, 2, 2} drops the 9, as 2 +
    // 2 = 4, but {9, 0.5, 0.5} keeps it, as only 1 would remain.
    app::FrameRing ring(4);
    std::deque<std::string> lines;
    for (size_t i = 0; i < c.dts.size(); ++i) {
      lines.push_back("frame " + std::to_string(i) + "\n");
      ring.Push(c.dts[i], lines.back());
    }
    while (lines.size() > c.held) lines.pop_front();
    EXPECT_EQ(ring.frames(), c.held) << c.what;
    EXPECT_EQ(ring.text(), Held(lines)) << c.what;
  }
}

TEST(FrameRing, TextStaysWholeAsItsStorageMovesAndGrows) {
  // Little room reserved, lines of changing length, a held time that grows
  // then shrinks again.
  app::FrameRing ring(3);
  ring.Reserve(4, 64);
  std::deque<std::pair<double, std::string>> model;
  double held = 0;
  for (int i = 0; i < 3000; ++i) {
    // With 3 seconds held, the ring goes from about 300 frames to about 1200, then down to about
    // 30.
    const double dt = i < 1000 ? 0.01 : i < 2000 ? 0.001 : 0.1;
    const std::string line = std::string(static_cast<size_t>(i * 7919 % 97), 'x') + "\n";
    ring.Push(dt, line);
    model.emplace_back(dt, line);
    held += dt;
    while (model.size() > 1 && held - model.front().first >= 3) {
      held -= model.front().first;
      model.pop_front();
    }
    ASSERT_EQ(ring.frames(), model.size()) << i;
    std::string text;
    for (const auto& [d, l] : model) text += l;
    ASSERT_EQ(ring.text(), text) << i;
  }
}

TEST(FrameRing, AWarmRingAllocatesNothing) {
  app::FrameRing ring(60);
  ring.Reserve(4096, 4096 * 128);
  const std::string idle = R"({"clock":1709287200,"dt":0.016666666666666666,"f":123456})"
                           "\n";
  const std::string touch =
      R"({"clock":1709287200,"dt":0.016666666666666666,"f":123456,"in":[["m",355.59149169921875,513.0731811523438]]})"
      "\n";
  // Counting starts after Reserve and after both strings are built, so only the pushes count. The
  // 3600 frames expected, 60 seconds at 60 a second, fit in the 4096 reserved.
  test_alloc::Counter counter;
  for (int i = 0; i < 20000; ++i) ring.Push(1.0 / 60, i % 3 ? idle : touch);
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_NEAR(static_cast<double>(ring.frames()), 3600, 1);
}

}  // namespace
