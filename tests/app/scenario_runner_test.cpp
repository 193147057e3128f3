// Scenario steps in-process: pointer coordinates flip from top-left to the
// engine's bottom-left, drags interpolate over time, and the step and dump
// registries take new kinds.
#include <gtest/gtest.h>

#include "app/dump/state_dump.h"
#include "app/script/scenario.h"
#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"

namespace {

// Plays JSON step scripts through a ScenarioRunner and an engine in one process and checks what
// the input layer reports on each frame. Run lets the runner act before every engine step and
// samples the pointer after it, so each PointerFrame shows the result of one step's feeding. The
// last two tests add kinds to the step and dump registries and check both an accepted and a
// failing one.
struct PointerFrame {
  bool held, down, up;
  glm::vec2 pos;
};

class ScenarioSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Application::SetScreen(100, 200);
    // Each test gets its own Prefs and TearDown removes it, so a value set in one test is gone for
    // the next.
    eng::Prefs::Install(std::make_unique<eng::Prefs>(":memory:"));
  }
  void TearDown() override { eng::Prefs::Install(nullptr); }

  // Runs the script to its end at `dt`, recording the pointer after each frame.
  std::vector<PointerFrame> Run(const std::string& text, float dt = 0.05f) {
    auto parsed = app::ParseScript(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    app::ScenarioRunner runner(std::move(parsed.script));
    app::StepContext ctx;
    std::vector<PointerFrame> frames;
    for (int guard = 0; guard < 1000; ++guard) {
      runner.BeforeFrame(ctx);
      // Checked between the runner and the step, so the call that finds the script finished adds
      // no frame; a tap therefore gives exactly two entries.
      if (runner.finished()) break;
      engine.Step(dt);
      frames.push_back({eng::Input::GetMouseButton(), eng::Input::GetMouseButtonDown(),
                        eng::Input::GetMouseButtonUp(), eng::Input::position()});
    }
    EXPECT_FALSE(runner.failed()) << runner.failure();
    return frames;
  }

  eng::Engine engine;
};

TEST_F(ScenarioSteps, TapFlipsToBottomLeftAndSpansTwoFrames) {
  auto f = Run(R"({"steps": [{"tap": [10, 30]}]})");
  ASSERT_EQ(f.size(), 2u);
  EXPECT_TRUE(f[0].down && f[0].held);
  EXPECT_EQ(f[0].pos, glm::vec2(10, 170));
  EXPECT_TRUE(f[1].up && !f[1].held);
  EXPECT_EQ(f[1].pos, glm::vec2(10, 170));
}

TEST_F(ScenarioSteps, DragMovesAlongTheLineOverItsSeconds) {
  auto f = Run(R"({"steps": [{"drag": {"from": [0, 0], "to": [100, 40], "seconds": 0.1}}]})");
  ASSERT_EQ(f.size(), 4u);  // down, half way, at the end, up
  EXPECT_TRUE(f[0].down);
  EXPECT_EQ(f[0].pos, glm::vec2(0, 200));
  // One 0.05 s step is half of the 0.1 s drag: script point (50, 20) on the 200-high screen gives
  // y = 180.
  EXPECT_TRUE(f[1].held && !f[1].down);
  EXPECT_NEAR(f[1].pos.x, 50, 1e-3);
  EXPECT_NEAR(f[1].pos.y, 180, 1e-3);
  EXPECT_EQ(f[2].pos, glm::vec2(100, 160));
  EXPECT_TRUE(f[3].up && !f[3].held);
  EXPECT_EQ(f[3].pos, glm::vec2(100, 160));
}

TEST_F(ScenarioSteps, RegisteredKindsParseAndRun) {
  int ran = 0;
  app::RegisterStep("count", [&ran](const eng::Json& v) -> app::StepParse {
    if (!v.is_number_integer()) return std::string("expected an integer");
    int n = v.get<int>();
    // The step runs after the parser has returned, so n is captured by value; ran outlives the run
    // and is captured by reference.
    return app::MakeStep([&ran, n](app::StepContext&) {
      ran += n;
      return app::StepStatus::done();
    });
  });
  Run(R"({"steps": [{"count": 2}, {"count": 3}]})");
  EXPECT_EQ(ran, 5);
  auto bad = app::ParseScript(R"({"steps": [{"count": "x"}]})");
  EXPECT_EQ(bad.error, "script step 0: count: expected an integer");
}

TEST_F(ScenarioSteps, DumpHasBaseFieldsAndRegisteredSections) {
  // The name is already taken, so registration returns false, and the prefs check further down
  // shows the existing section still in place.
  EXPECT_FALSE(app::RegisterDumpSection("prefs", [] { return eng::Json(1); }));
  app::RegisterDumpSection("probe", [] { return eng::Json{{"alive", true}}; });
  app::RegisterDumpSection("broken", []() -> eng::Json { throw std::runtime_error("no data"); });
  eng::Prefs::Get().SetFloat("speed", 0.5f);
  app::StateDump dump;
  eng::Json d = dump.Build("here");
  EXPECT_EQ(d["label"], "here");
  EXPECT_EQ(d["frame"], 0);
  EXPECT_EQ(d["prefs"]["speed"], (eng::Json{{"type", "float"}, {"value", 0.5}}));
  EXPECT_EQ(d["probe"]["alive"], true);
  EXPECT_EQ(d["broken"]["error"], "no data");  // one bad section never spoils the dump
}

}  // namespace
