// PostToMain: workers hand tasks to the main thread; tasks whose owner went
// are dropped; posting with no engine alive is harmless.
#include "engine/core/main_thread.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "tests/engine/core/core_fixture.h"

namespace core_test {
namespace {

using MainThreadTest = EngineTest;

TEST_F(MainThreadTest, OwnerBoundTasksRunOnlyWhileTheOwnerLives) {
  Probe* kept = MakeProbe("kept");
  Probe* gone = MakeProbe("gone");
  eng::AliveToken keptToken = eng::OwnerOf(*kept);
  eng::AliveToken goneObject = eng::OwnerOf(gone->gameObject());
  int keptRuns = 0, goneRuns = 0, freeRuns = 0;
  std::thread worker([&] {
    eng::PostToMain(keptToken, [&] { ++keptRuns; });
    eng::PostToMain(goneObject, [&] { ++goneRuns; });
    eng::PostToMain(nullptr, [&] { ++goneRuns; });  // no owner token: never runs
    eng::PostToMain([&] { ++freeRuns; });
  });
  worker.join();
  eng::GameObject::Destroy(&gone->gameObject());
  Frame();  // the destroy lands at the end of this frame, after the drain
  EXPECT_EQ(keptRuns, 1);
  EXPECT_EQ(freeRuns, 1);
  EXPECT_EQ(goneRuns, 1);  // still alive when the queue drained

  eng::PostToMain(keptToken, [&] { ++keptRuns; });
  eng::PostToMain(goneObject, [&] { ++goneRuns; });
  Frame();
  EXPECT_EQ(keptRuns, 2);
  EXPECT_EQ(goneRuns, 1);  // owner destroyed by then: dropped
  EXPECT_TRUE(eng::OnMainThread());
}

// Workers keep posting, bound to objects the main thread keeps destroying and
// replacing, across scene loads: nothing runs for a dead owner and nothing
// races (run under TSan).
TEST_F(MainThreadTest, WorkersPostWhileOwnersDieAndScenesLoad) {
  engine.scenes().Register("A", [] {});
  engine.scenes().Register("B", [] {});
  struct Slot {
    std::mutex m;
    eng::AliveToken token;
    Probe* probe = nullptr;
  } slot;
  auto replace = [&] {
    Probe* p = MakeProbe("owner");
    std::lock_guard lock(slot.m);
    if (slot.probe) eng::GameObject::Destroy(&slot.probe->gameObject());
    slot.probe = p;
    slot.token = eng::OwnerOf(*p);
  };
  replace();
  std::atomic<bool> stop{false};
  std::atomic<int> ranForDead{0}, ran{0}, posted{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < 3; ++t)
    workers.emplace_back([&] {
      while (!stop) {
        eng::AliveToken token;
        Probe* target;
        {
          std::lock_guard lock(slot.m);
          token = slot.token;
          target = slot.probe;
        }
        eng::PostToMain(token, [&, token, target] {
          if (!*token) ++ranForDead;
          ++target->updates;  // touches the owner: must be alive
          ++ran;
        });
        ++posted;
      }
    });
  // Let the workers be posting before the frames start, however the
  // threads get scheduled.
  while (posted < 3) std::this_thread::yield();
  for (int i = 0; i < 200; ++i) {
    if (i % 3 == 0) replace();
    if (i % 50 == 25) {
      engine.scenes().LoadAsync(i % 100 == 25 ? "A" : "B");
      std::lock_guard lock(slot.m);
      // The load takes the owner with it; until a new one is made, workers
      // post with no owner, which never runs.
      slot.probe = nullptr;
      slot.token.reset();
    }
    Frame();
    if (!slot.probe) replace();
  }
  stop = true;
  for (auto& w : workers) w.join();
  Frame();
  EXPECT_EQ(ranForDead.load(), 0);
  EXPECT_GT(ran.load(), 0);
}

TEST(MainThreadNoEngine, PostsAfterTheEngineIsGoneAreDropped) {
  auto engine = std::make_unique<eng::Engine>();
  auto ran = std::make_shared<std::atomic<int>>(0);
  std::atomic<bool> stop{false};
  std::thread worker([&, ran] {
    while (!stop) eng::PostToMain([ran] { ++*ran; });
  });
  engine->Step(0.02f);
  engine.reset();  // the worker goes on posting into no engine
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  stop = true;
  worker.join();
  eng::PostToMain([ran] { ++*ran; });
  int before = ran->load();
  eng::Engine next;  // a new engine starts with an empty queue
  next.Step(0.02f);
  EXPECT_EQ(ran->load(), before);
}

}  // namespace
}  // namespace core_test
