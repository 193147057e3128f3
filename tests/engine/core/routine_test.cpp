// Timed routines against the fixed frame clock: waits, starting and stopping,
// and the owner's object going inactive or away while a routine runs.
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace core_test {
namespace {

// 0.05 s frames: waits end on the first frame at or after their deadline.
class Routines : public EngineTest {
 protected:
  // The owner probe is given no journal, so the journal holds just what the routines write through
  // Note.
  void SetUp() override {
    host = eng::GameObject::Create("host");
    owner = host->AddComponent<Probe>(nullptr, "owner");
  }
  // Scaled game time, the clock that seconds() waits follow.
  double Now() const { return eng::Time().time; }
  void Note(const std::string& s) { journal.Add(s); }

  eng::GameObject* host = nullptr;
  Probe* owner = nullptr;
};

constexpr float kDt = 0.05f;

TEST_F(Routines, RunsToTheFirstWaitWhenStarted) {
  // Captures live in the lambda object, not in the coroutine frame, so body has to stay in scope
  // for as long as the routine may be resumed. The same holds for the other capturing lambdas in
  // these tests.
  auto body = [this]() -> eng::Routine {
    Note("before");
    co_await eng::next_frame();
    Note("after");
  };
  eng::RoutineId id = eng::StartRoutine(owner, body());
  EXPECT_EQ(journal.Take(), (Lines{"before"}));
  EXPECT_TRUE(engine.routines().IsRunning(id));
  Frame(kDt);
  EXPECT_EQ(journal.Take(), (Lines{"after"}));
  EXPECT_FALSE(engine.routines().IsRunning(id));
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, RoutineThatNeverWaitsFinishesAtOnce) {
  auto body = [this]() -> eng::Routine {
    Note("all");
    co_return;
  };
  // An id of 0 means nothing is left to run: the body finished inside StartRoutine.
  EXPECT_EQ(eng::StartRoutine(owner, body()), 0u);
  EXPECT_EQ(journal.Take(), (Lines{"all"}));
}

TEST_F(Routines, NextFrameResumesOncePerFrame) {
  int resumed = 0;
  auto body = [&]() -> eng::Routine {
    for (;;) {
      co_await eng::next_frame();
      ++resumed;
    }
  };
  eng::StartRoutine(owner, body());
  // The start itself stops at the first wait without counting, so five frames give exactly five
  // resumes.
  Frames(5, kDt);
  EXPECT_EQ(resumed, 5);
}

TEST_F(Routines, OverlappingWaitsEndOnTheirOwnDeadlines) {
  double endA = -1, endB = -1;
  // The pointer is a parameter, so the two coroutines made from this one lambda each keep their
  // own target.
  auto wait = [this](double* end) -> eng::Routine {
    co_await eng::seconds(0.25f);
    *end = Now();
  };
  eng::StartRoutine(owner, wait(&endA));
  Frames(2, kDt);  // t = 0.1
  eng::StartRoutine(owner, wait(&endB));
  // A started at 0 and is due at 0.25; B started at 0.1 and is due at 0.35. Twelve frames in all
  // reach 0.6, past both deadlines.
  Frames(10, kDt);
  EXPECT_NEAR(endA, 0.25, 1e-6);
  EXPECT_NEAR(endB, 0.35, 1e-6);
}

TEST_F(Routines, SecondsFollowTheTimeScaleAndRealtimeSecondsDoNot) {
  double scaledEnd = -1, realEnd = -1;
  auto scaled = [&]() -> eng::Routine {
    co_await eng::seconds(0.1);
    scaledEnd = eng::Time().unscaledTime;
  };
  auto real = [&]() -> eng::Routine {
    co_await eng::realtime_seconds(0.1);
    realEnd = eng::Time().unscaledTime;
  };
  // At half scale a 0.05 s frame adds 0.025 s of game time, so the scaled 0.1 s wait takes four
  // frames, 0.2 s unscaled, while the realtime wait takes two. Six frames cover both.
  engine.time().timeScale = 0.5f;
  eng::StartRoutine(owner, scaled());
  eng::StartRoutine(owner, real());
  Frames(6, kDt);
  EXPECT_NEAR(realEnd, 0.1, 1e-6);
  EXPECT_NEAR(scaledEnd, 0.2, 1e-6);
}

TEST_F(Routines, UntilResumesInTheFrameThePredicateTurnsTrue) {
  bool flag = false;
  uint64_t resumedAt = 0;
  auto body = [&]() -> eng::Routine {
    co_await eng::until([&] { return flag; });
    resumedAt = eng::Time().frameCount;
  };
  eng::StartRoutine(owner, body());
  Frames(3, kDt);
  // 0 is the initial value, so the routine has not resumed while the flag was false in frames 1 to
  // 3.
  EXPECT_EQ(resumedAt, 0u);
  owner->onUpdate = [&](Probe&) { flag = true; };  // Update runs before routines
  Frame(kDt);
  // Update sets the flag in frame 4 and the routine pass of that same frame sees it, hence 4 and
  // not 5.
  EXPECT_EQ(resumedAt, 4u);

  // Already true: no wait at all.
  bool ran = false;
  auto ready = [&]() -> eng::Routine {
    co_await eng::until([] { return true; });
    ran = true;
  };
  // A predicate that is already true does not suspend, so the body ends inside StartRoutine and
  // the id is 0.
  EXPECT_EQ(eng::StartRoutine(owner, ready()), 0u);
  EXPECT_TRUE(ran);
}

TEST_F(Routines, RoutineStartedDuringTheRoutinePassFirstRunsOnTheNextPass) {
  auto inner = [this](const char* tag) -> eng::Routine {
    Note(std::string(tag) + ".0");
    // The deadline of a zero wait has passed at once, yet the routine still yields until the next
    // pass. Without that, inner.1 would appear in the same frame as inner.0.
    co_await eng::seconds(0);
    Note(std::string(tag) + ".1");
  };
  auto outer = [&]() -> eng::Routine {
    co_await eng::next_frame();
    Note("outer");
    eng::StartRoutine(owner, inner("inner"));
  };
  eng::StartRoutine(owner, outer());
  Frame(kDt);
  EXPECT_EQ(journal.Take(), (Lines{"outer", "inner.0"}));
  Frame(kDt);
  EXPECT_EQ(journal.Take(), (Lines{"inner.1"}));
}

TEST_F(Routines, StoppedWhenTheOwnersObjectIsDeactivated) {
  int ticks = 0;
  auto body = [&]() -> eng::Routine {
    for (;;) {
      co_await eng::next_frame();
      ++ticks;
    }
  };
  eng::RoutineId id = eng::StartRoutine(owner, body());
  Frames(2, kDt);
  host->SetActive(false);
  // Deactivation stops the routine during SetActive itself; no frame is needed for it to take
  // effect.
  EXPECT_FALSE(engine.routines().IsRunning(id));
  host->SetActive(true);
  Frames(3, kDt);
  EXPECT_EQ(ticks, 2);  // not resumed by reactivation

  // A parent going inactive counts too, and an inactive owner cannot start one.
  auto* child = eng::GameObject::Create("child", &host->transform());
  auto* childOwner = child->AddComponent<Probe>(nullptr, "c");
  id = eng::StartRoutine(childOwner, body());
  host->SetActive(false);
  EXPECT_FALSE(engine.routines().IsRunning(id));
  // The refused start returns 0 and logs one warning, and count() below confirms that nothing was
  // queued.
  EXPECT_EQ(eng::StartRoutine(childOwner, body()), 0u);
  EXPECT_EQ(logs.Count(eng::LogLevel::Warning, "inactive"), 1);
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, StoppedWhenTheOwnerIsDestroyedAtTheFrameEnd) {
  int ticks = 0;
  auto body = [&]() -> eng::Routine {
    for (;;) {
      co_await eng::next_frame();
      ++ticks;
    }
  };
  eng::StartRoutine(owner, body());
  eng::GameObject::Destroy(host);
  Frame(kDt);  // still resumed in the frame of the Destroy call
  Frames(2, kDt);
  // Destroy only takes effect at the end of the first frame, after the routine pass, so one tick
  // is counted and the two later frames add none.
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(engine.routines().count(), 0u);
}

// A routine switching its own object off, directly or from a routine it
// started, runs on to its next wait and is never resumed after it.
TEST_F(Routines, RoutineThatDeactivatesItsOwnObjectStops) {
  struct Case {
    const char* name;
    bool atStart;  // before the first wait, inside StartRoutine
    bool nested;   // from an inner routine the outer one started
  };
  // All four combinations of when the object is switched off and by which routine. At start, the
  // deactivation happens while StartRoutine is still on the call stack and the routine has not
  // reached a wait.
  const Case cases[] = {{"resumed", false, false},
                        {"at start", true, false},
                        {"nested", false, true},
                        {"nested at start", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host->SetActive(true);
    journal.Take();
    auto off = [&]() -> eng::Routine {
      host->SetActive(false);
      Note("off.after");
      co_await eng::next_frame();
      Note("off.resumed");
    };
    auto body = [&]() -> eng::Routine {
      if (!c.atStart) co_await eng::next_frame();
      if (c.nested) {
        eng::StartRoutine(owner, off());
      } else {
        host->SetActive(false);
        Note("after");
      }
      co_await eng::next_frame();
      Note("resumed");
    };
    eng::StartRoutine(owner, body());
    Frames(3, kDt);
    // In the nested cases both routines belong to the deactivated owner, so neither "off.resumed"
    // nor "resumed" may appear. The outer one writes "after" only when it does the switching off
    // itself.
    EXPECT_EQ(journal.Take(), c.nested ? Lines{"off.after"} : Lines{"after"});
    EXPECT_EQ(engine.routines().count(), 0u);
    // Switching the object back on must not revive a stopped routine, so two more frames have to
    // leave the journal empty.
    host->SetActive(true);
    Frames(2, kDt);
    EXPECT_TRUE(journal.Take().empty());
  }
}

TEST_F(Routines, StopByIdFromOutsideAndFromInside) {
  int ticks = 0;
  eng::RoutineId self = 0;
  // The body reads self by reference because the id is known only once StartRoutine returns; the
  // first read comes a frame later, when it has been assigned.
  auto body = [&](bool stopSelf) -> eng::Routine {
    for (;;) {
      co_await eng::next_frame();
      ++ticks;
      if (stopSelf) eng::StopRoutine(self);
    }
  };
  eng::RoutineId other = eng::StartRoutine(owner, body(false));
  self = eng::StartRoutine(owner, body(true));
  Frame(kDt);
  // One tick from each routine: the one stopping itself had already counted before the call.
  EXPECT_EQ(ticks, 2);
  EXPECT_FALSE(engine.routines().IsRunning(self));
  eng::StopRoutine(other);
  Frames(2, kDt);
  EXPECT_EQ(ticks, 2);

  // An inner routine stopping the outer one that started it.
  eng::RoutineId outerId = 0;
  auto inner = [&]() -> eng::Routine {
    // The outer routine is on the call stack here, having just started this one. It runs on to its
    // next wait and is dropped there, so its increment is never reached and ticks stays at 2.
    eng::StopRoutine(outerId);
    co_return;
  };
  auto outer = [&]() -> eng::Routine {
    co_await eng::next_frame();
    eng::StartRoutine(owner, inner());
    co_await eng::next_frame();
    ++ticks;
  };
  outerId = eng::StartRoutine(owner, outer());
  Frames(3, kDt);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, StopAllRoutinesTakesOnlyThatOwners) {
  auto* other = eng::GameObject::Create("other")->AddComponent<Probe>(nullptr, "o");
  int mine = 0, theirs = 0;
  auto body = [](int* n) -> eng::Routine {
    for (;;) {
      co_await eng::next_frame();
      ++*n;
    }
  };
  eng::StartRoutine(owner, body(&mine));
  eng::StartRoutine(owner, body(&mine));
  eng::StartRoutine(other, body(&theirs));
  // Both of the owner's routines are still at their first wait, so mine stays 0, while the other
  // probe's routine ticks in both frames.
  eng::StopAllRoutines(owner);
  Frames(2, kDt);
  EXPECT_EQ(mine, 0);
  EXPECT_EQ(theirs, 2);
}

TEST_F(Routines, ExceptionEndsOnlyThatRoutineWithAnError) {
  auto body = []() -> eng::Routine {
    co_await eng::next_frame();
    // The throw comes after a wait, so it happens during a frame's routine pass and not in
    // StartRoutine. The second frame shows that the error is logged once and not repeated.
    throw std::runtime_error("boom");
  };
  eng::StartRoutine(owner, body());
  Frames(2, kDt);
  EXPECT_EQ(logs.Count(eng::LogLevel::Error, "boom"), 1);
  EXPECT_EQ(engine.routines().count(), 0u);
}

}  // namespace
}  // namespace core_test
