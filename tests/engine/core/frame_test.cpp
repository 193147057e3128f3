// The frame: phase order, fixed steps of 0.02 s with a bounded catch-up,
// game and fixed time, and systems hooked into the phases.
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/core/internal/task_queue.h"

namespace core_test {
namespace {

using FrameLoop = EngineTest;

// These tests step the engine by chosen amounts of time and read back the order of callbacks,
// their number, or the clock. Time from each frame gathers until it makes whole fixed steps, while
// Update runs once per frame whatever its length. In this test, components, systems, the routine,
// the tween and the posted task all write to one journal, so their places in the frame can be
// compared line by line.
TEST_F(FrameLoop, PhasesRunInTheDocumentedOrder) {
  Probe* p = MakeProbe("c", true);
  p->onUpdate = [&](Probe& self) {
    if (eng::Time().frameCount != 1) return;
    // The journal is passed as an argument, not captured. The lambda object is gone by the time
    // the coroutine resumes, and its captures with it, whereas parameters are kept in the
    // coroutine's own frame.
    eng::StartRoutine(&self, [](Journal* j) -> eng::Routine {
      co_await eng::next_frame();
      j->Add("routine");
    }(&journal));
    eng::DoValue(nullptr, 0, 1, 10, [&](float) { journal.Add("tween"); });
  };
  // The list is deliberately out of running order, so the result shows that the phase decides when
  // a system runs, not the order of adding.
  const std::pair<eng::Phase, const char*> phases[] = {
      {eng::Phase::Render, "Render"},
      {eng::Phase::EndOfFrame, "EndOfFrame"},
      {eng::Phase::Late, "Late"},
      {eng::Phase::Animation, "Animation"},
      {eng::Phase::FixedPhysics, "Physics"},
      {eng::Phase::Input, "Input"},
  };
  for (auto& [phase, name] : phases)
    engine.AddSystem(phase, [this, n = std::string(name)] { journal.Add(n); });
  Frame(0.02f);
  journal.Take();

  engine.mainThread().Post([this] { journal.Add("task"); });
  Probe* doomed = MakeProbe("d");
  // This drops d.Awake and d.OnEnable, leaving only what the frame itself writes. Although d is
  // destroyed before its first frame, it still gets Start, as removal waits until after Late.
  journal.Take();
  eng::GameObject::Destroy(&doomed->gameObject());
  Frame(0.02f);
  EXPECT_EQ(journal.Take(), (Lines{"task", "Input", "d.Start", "Physics", "c.FixedUpdate",
                                   "Animation", "c.Update", "routine", "tween", "c.LateUpdate",
                                   "Late", "d.OnDisable", "d.OnDestroy", "EndOfFrame", "Render"}));
}

TEST_F(FrameLoop, FixedStepCountsFollowTheAccumulator) {
  struct Case {
    const char* name;
    float dt;
    int frames;
    int fixedSteps;
  };
  // One second holds 1 / 0.02 = 50 fixed steps at any frame rate, so rounding in sums such as 60 x
  // 1/60 must not lose one. The capped row gives (1/3) / 0.02 = 16.67, which makes 16 whole steps.
  const Case cases[] = {
      {"60 fps for 1 s", 1.f / 60, 60, 50},
      {"50 fps for 1 s", 0.02f, 50, 50},
      {"30 fps for 1 s", 1.f / 30, 30, 50},
      {"144 fps for 1 s", 1.f / 144, 144, 50},
      {"one long frame is capped", 1.f, 1, 16},  // maximumDeltaTime 1/3 s
      {"zero frames", 0.f, 10, 0},
      {"negative dt is no time", -1.f, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine per row keeps leftover time from one row out of the next. It also becomes the
    // current engine, so Create puts the probe in it.
    eng::Engine e;
    auto* p = eng::GameObject::Create("p")->AddComponent<Probe>(nullptr, "p");
    for (int i = 0; i < c.frames; ++i) e.Step(c.dt);
    EXPECT_EQ(p->fixedUpdates, c.fixedSteps);
    EXPECT_EQ(p->updates, c.frames);
  }
}

TEST_F(FrameLoop, TimeInsideAndOutsideFixedSteps) {
  Probe* p = MakeProbe("p");
  std::vector<float> fixedDts;
  std::vector<double> fixedTimes;
  float updateDt = 0;
  bool inFixedAtUpdate = true;
  p->onFixedUpdate = [&](Probe&) {
    EXPECT_TRUE(eng::Time().inFixedStep);
    fixedDts.push_back(eng::Time().deltaTime);
    fixedTimes.push_back(eng::Time().fixedTime);
  };
  p->onUpdate = [&](Probe&) {
    updateDt = eng::Time().deltaTime;
    inFixedAtUpdate = eng::Time().inFixedStep;
  };
  // 0.05 s makes two fixed steps and leaves 0.01 s over. deltaTime reads 0.02 inside those steps
  // and 0.05 in Update.
  Frame(0.05f);
  EXPECT_EQ(fixedDts, (std::vector<float>{0.02f, 0.02f}));
  ASSERT_EQ(fixedTimes.size(), 2u);
  // fixedTime has already moved on when FixedUpdate runs, so the second step sees 0.04.
  EXPECT_NEAR(fixedTimes[1], 0.04, 1e-6);
  EXPECT_FLOAT_EQ(updateDt, 0.05f);
  EXPECT_FALSE(inFixedAtUpdate);
  EXPECT_NEAR(eng::Time().time, 0.05, 1e-6);
  EXPECT_EQ(eng::Time().frameCount, 1u);
}

TEST_F(FrameLoop, TimeScaleZeroStopsGameTimeButNotFrames) {
  Probe* p = MakeProbe("p");
  engine.time().timeScale = 0;
  Frames(10, 0.02f);
  EXPECT_EQ(p->fixedUpdates, 0);
  EXPECT_EQ(p->updates, 10);
  EXPECT_EQ(eng::Time().time, 0);
  EXPECT_NEAR(eng::Time().unscaledTime, 0.2, 1e-6);
  // At double speed a 0.02 s frame is worth 0.04 s of game time, hence two fixed steps.
  engine.time().timeScale = 2;
  Frame(0.02f);
  EXPECT_EQ(p->fixedUpdates, 2);
}

TEST_F(FrameLoop, SystemsMayAddAndRemoveSystemsWhileRunning) {
  std::vector<std::string> ran;
  int selfId = 0, laterId = 0;
  // Both ids are captured by reference, as they are assigned only after AddSystem returns. The
  // system added here first runs in the next frame.
  selfId = engine.AddSystem(eng::Phase::Late, [&] {
    ran.push_back("once");
    engine.RemoveSystem(selfId);
    engine.RemoveSystem(laterId);  // removed before its turn this frame
    engine.AddSystem(eng::Phase::Late, [&] { ran.push_back("added"); });
  });
  laterId = engine.AddSystem(eng::Phase::Late, [&] { ran.push_back("later"); });
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"once"}));
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"once", "added"}));
}

TEST_F(FrameLoop, ServicesAreCreatedOncePerEngine) {
  struct Counter : eng::Service {
    int n = 0;
  };
  // FindService only looks and gives null before first use, while Service creates the object on
  // demand.
  EXPECT_EQ(engine.FindService<Counter>(), nullptr);
  engine.Service<Counter>().n = 3;
  EXPECT_EQ(engine.Service<Counter>().n, 3);
  eng::Engine other;
  EXPECT_EQ(other.Service<Counter>().n, 0);
}

}  // namespace
}  // namespace core_test
