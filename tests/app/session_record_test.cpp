// The recorder's frame lines: byte for byte the Json object of the frame
// dumped (the format replays and reports read), keys in the object's order
// with the notes among the frame's own fields; a minute kept for reports;
// and no allocation for a frame that carries no note.
#include "app/replay/session_record.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "tests/app/run_game.h"
#include "tests/support/alloc_counter.h"

namespace {

using testing_app::TempDir;

// Runs a SessionRecorder beside an engine and compares the lines it writes with Json built by hand
// from the same frames. The fixture opens the recording, then starts it with a header; Frame wraps
// an engine step and an optional callback between BeginFrame and EndFrame. Input, pauses, resizes
// and notes made before a frame land in that frame's line. The other tests use the same recorder
// for reports written at a frame's end and for counting allocations.
std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class SessionRecordLines : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetQuiet(true);
    eng::Application::SetScreen(1080, 1920);
    engine_.wallClock().Set(eng::LocalDateTime::FromSeconds(1709287200));
    std::string error;
    ASSERT_TRUE(recorder_.OpenFile(dir_.File("rec.jsonl"), error)) << error;
    recorder_.Start({{"fuseclashReplay", app::kReplayFormat}}, dir_.File("reports"),
                    dir_.File("log.txt"));
  }
  // The screen size outlives the fixture, and the allocation test leaves it at 900x1170, so it is
  // put back for the next test.
  void TearDown() override { eng::Application::SetScreen(1080, 1920); }

  // One frame as the runner runs it; `during` is called inside it.
  template <class During>
  void Frame(double dt, During during) {
    recorder_.BeginFrame(frames_++, dt);
    engine_.Step(static_cast<float>(dt));
    during();
    recorder_.EndFrame();
  }
  void Frame(double dt) {
    Frame(dt, [] {});
  }
  int64_t clock() { return engine_.wallClock().NowSeconds(); }

  TempDir dir_;
  eng::Engine engine_;
  app::SessionRecorder recorder_;
  int64_t frames_ = 0;
};

TEST_F(SessionRecordLines, EachLineIsTheFramesJsonDumped) {
  // What each frame feeds and notes, and the object its line must dump as.
  struct Case {
    const char* what;
    double dt;
    // before runs ahead of BeginFrame, during runs between the engine step and EndFrame; whatever
    // either one notes belongs to the same line.
    std::function<void()> before, during;
    eng::Json extra;  // fields beside f, dt and clock
  };
  const glm::vec2 odd{332.5404357910156f, 513.0731811523438f};
  const eng::Json loaded = {{"loaded", {{"frame", 2}, {"settings", {{"StartCoin", "800"}}}}}};
  const Case cases[] = {
      {"an idle frame", 1.0 / 60, [] {}, [] {}, eng::Json::object()},
      {"a whole-second frame", 1.0, [] {}, [] {}, eng::Json::object()},
      {"a frame of no time", 0.0, [] {}, [] {}, eng::Json::object()},
      {"a tiny frame", 1.5e-7, [] {}, [] {}, eng::Json::object()},
      {"a press and a drag",
       0.02,
       [&] {
         eng::Input::FeedDown(odd);
         eng::Input::FeedMove({340.25f, 513.f});
       },
       [] {},
       {{"in", {{"d", odd.x, odd.y}, {"m", 340.25f, 513.f}}}}},
      {"the release",
       0.02,
       [] {
         // 0.1f widened to double is about 0.10000000149, not 0.1, and y lies beyond the 1920-high
         // screen; the line must keep both as fed.
         eng::Input::FeedUp({0.1f, 2339.f});
       },
       [] {},
       {{"in", {{"u", 0.1f, 2339.f}}}}},
      {"the app to the background", 0.05, [&] { engine_.Pause(true); }, [] {}, {{"pause", true}}},
      {"and back", 0.05, [&] { engine_.Pause(false); }, [] {}, {{"pause", false}}},
      {"a resized window",
       1.0 / 60,
       [] { eng::Application::SetScreen(900, 1170); },
       [] {},
       {{"screen", {900, 1170}}}},
      {"notes between frames and in one, around the frame's fields",
       1.0 / 60,
       [&] {
         // rc is noted here and again inside the frame, and both values share one array in that
         // order; a key noted once still gets an array, so e becomes [1]. The keys also sort on
         // either side of clock, dt and f, which checks that notes are merged in among them.
         recorder_.Note("rc", loaded);
         recorder_.Note("ads", {{"fill", {{"banner", false}}}});
         recorder_.Note("e", 1);
       },
       [&] {
         recorder_.Note("rc", {{"answer", {{"status", "Success"}}}});
         recorder_.Note("zz", "last");
         recorder_.Note("a", nullptr);
       },
       {{"rc", {loaded, {{"answer", {{"status", "Success"}}}}}},
        {"ads", {{{"fill", {{"banner", false}}}}}},
        {"e", {1}},
        {"zz", {"last"}},
        {"a", {nullptr}}}},
      {"everything at once",
       0.1,
       [&] {
         eng::Input::FeedDown({1.f, 2.f});
         engine_.Pause(true);
         // The earlier case left 900x1170, so returning to 1080x1920 is a change and yields a
         // screen field.
         eng::Application::SetScreen(1080, 1920);
         recorder_.Note("g", "between");
       },
       [&] { recorder_.Note("pb", 2.5); },
       {{"in", {{"d", 1.f, 2.f}}},
        {"pause", true},
        {"screen", {1080, 1920}},
        {"g", {"between"}},
        {"pb", {2.5}}}},
      {"a note named like a field is refused",
       1.0 / 60,
       [&] {
         engine_.Pause(false);
         // This frame has no input, so the later note named in clashes with nothing in the line
         // and is still refused: the name alone decides.
         recorder_.Note("dt", 5);
       },
       [&] { recorder_.Note("in", 6); },
       {{"pause", false}}},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    c.before();
    Frame(c.dt, c.during);
    eng::Json frame = c.extra;
    // Frame has already advanced the counter, so the line just recorded carries the number before
    // it.
    frame["f"] = frames_ - 1;
    frame["dt"] = c.dt;
    frame["clock"] = clock();
    expected.push_back(frame.dump());
  }
  recorder_.Finish();
  const std::vector<std::string> lines = Lines(dir_.File("rec.jsonl"));
  ASSERT_EQ(lines.size(), std::size(cases) + 1);
  EXPECT_EQ(lines[0], R"({"fuseclashReplay":1})");
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(lines[i + 1], expected[i]) << cases[i].what;
}

TEST_F(SessionRecordLines, AReportHoldsTheLastMinuteAsWritten) {
  // Quarter-second frames add up exactly: the last 240 make the minute.
  for (int i = 0; i < 1000; ++i)
    Frame(0.25, [&] {
      if (i % 7 == 0) eng::Input::FeedMove({float(i), 3.f});
    });
  recorder_.RequestReport("test", "a test");
  Frame(0.25);  // the report is written at its end, with it
  recorder_.Finish();
  const std::vector<std::string> written = Lines(dir_.File("rec.jsonl"));
  const std::vector<std::string> report = Lines(recorder_.lastReport());
  // 1001 frames ran, numbered 0 to 1000; at 0.25 s each, 240 fill 60 s, so the report holds frames
  // 761 to 1000 under its own header.
  ASSERT_EQ(report.size(), 1u + 240u);
  EXPECT_NE(report[0].find(R"("report":{"channel":"test","reason":"a test"})"), std::string::npos)
      << report[0];
  EXPECT_TRUE(std::equal(report.begin() + 1, report.end(), written.end() - 240));
}

TEST_F(SessionRecordLines, AReportThatCannotBeWrittenIsNotCalledWritten) {
  // These lines come to about 60 bytes each, so the 240 in the report need some 14 KB, well past
  // the 4096-byte limit set below.
  for (int i = 0; i < 400; ++i) Frame(0.25, [&] { eng::Input::FeedMove({float(i), 3.f}); });
  // Writes past 4 KB fail, as on a full disk.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  // Lowering just the soft limit lets an unprivileged process raise it again afterwards.
  small.rlim_cur = 4096;
  // By default SIGXFSZ ends the process; with it ignored, an oversized write returns an error
  // instead. It is ignored before the limit drops and restored after the limit is lifted.
  auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  eng::Log::SetCapture(true);
  recorder_.RequestReport("test", "a test");
  Frame(0.25);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
  std::string lines;
  for (const eng::LogLine& l : eng::Log::TakeCaptured()) lines += l.text + "\n";
  eng::Log::SetCapture(false);
  EXPECT_EQ(lines.find("report written"), std::string::npos) << lines;
  EXPECT_NE(lines.find("cannot write report"), std::string::npos) << lines;
  EXPECT_TRUE(recorder_.lastReport().empty());
  EXPECT_TRUE(std::filesystem::is_empty(dir_.File("reports")));  // no part of one left
}

TEST_F(SessionRecordLines, FramesWithoutNotesAllocateNothing) {
  Frame(1.0 / 60);
  size_t allocations = 0;
  // Longer than the minute held for reports, with a finger down and moving
  // on every frame, through a pause and a resize.
  for (int i = 0; i < 5000; ++i) {
    if (i == 10) eng::Input::FeedDown({540.f, 1500.f});
    if (i > 10) eng::Input::FeedMove({340.f + float(i % 400), 1500.f});
    if (i == 2000) engine_.Pause(true);
    if (i == 2100) engine_.Pause(false);
    if (i == 3000) eng::Application::SetScreen(900, 1170);
    // Counts just BeginFrame and EndFrame: the input feeds come before it, and the count is read
    // before the engine step, so allocations there are not charged. Summing over the loop also
    // catches a single growth, such as one when the held minute fills near frame 3600.
    test_alloc::Counter counter;
    recorder_.BeginFrame(frames_++, 1.0 / 60);
    recorder_.EndFrame();
    allocations += counter.count();
    engine_.Step(1.f / 60);
  }
  EXPECT_EQ(allocations, 0u);
}

}  // namespace
